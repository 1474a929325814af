"""Builds Linepick's Windows Installer package with wixl and finishes it with msibuild, so that the same files
give the same package byte for byte wherever and whenever it is built.

    pack_msi.py MSI ARCH VERSION UPGRADE_CODE WXS EXE INI SOURCE_DIR

ARCH is x64 or x86. The product and package codes follow from the upgrade code, the version and the architecture
(one product code per version and architecture); every time in the package (its summary, its files) is
SOURCE_DATE_EPOCH when set, else the time of the source's last commit, else 1980-01-01; the tools run under a fixed
clock (faketime), since wixl and msibuild stamp the package with the time they run.

What wixl cannot write is added to its tables afterwards:
- the office's Linepick.ini: msiexec ... LINEPICKINI=\\\\server\\share\\Linepick.ini copies that file over the
  installed one (MoveFile table; a file that is not there leaves the installed one as it is);
- an admin's edited Linepick.ini kept through an upgrade: before the older package is removed, its Linepick.ini is
  copied aside (unless LINEPICKINI names a new one) and moved back before the files are installed, and the sample
  never overwrites a Linepick.ini that is there (the component's NeverOverwrite);
- the Linepick.ini removed at uninstall (RemoveFile), since the component may have left one it did not write;
- the older package removed before this one installs (RemoveExistingProducts early), and a package of the same
  version for the other architecture replaced too (the upgrade's maximum version inclusive);
- EventMessageFile written as REG_EXPAND_SZ, as the Event Log documents it.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
from pathlib import Path

# The package takes its times as the release zip does.
sys.path.insert(0, str(Path(__file__).resolve().parent))
from pack_release_zip import EARLIEST_ZIP_TIME, entry_time as package_time  # noqa: E402

KEPT_INI = "Linepick-upgrade.ini"


def code(upgrade_code, what):
    return "{" + str(uuid.uuid5(uuid.UUID(upgrade_code), what)).upper() + "}"


def table_edits(arch, version, upgrade_code):
    system_folder = "System64Folder" if arch == "x64" else "SystemFolder"
    keep_condition = "WIX_UPGRADE_DETECTED AND NOT LINEPICKINI"
    keep_command = (f'"[{system_folder}]cmd.exe" /c if exist "[INSTALLDIR]Linepick.ini" '
                    f'copy /y "[INSTALLDIR]Linepick.ini" "[TempFolder]{KEPT_INI}"')
    return [
        "UPDATE InstallExecuteSequence SET Sequence=1401 WHERE Action='RemoveExistingProducts'",
        # Every column but the property is the row's key: the row is written anew (513: features migrated,
        # maximum version inclusive).
        "DELETE FROM Upgrade WHERE ActionProperty='WIX_UPGRADE_DETECTED'",
        "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) "
        f"VALUES ('{{{upgrade_code}}}', '{version}', 513, 'WIX_UPGRADE_DETECTED')",
        # NeverOverwrite (128) beside the 64-bit flag (256) where it is set.
        f"UPDATE Component SET Attributes={384 if arch == 'x64' else 128} WHERE Component='Config'",
        "UPDATE Registry SET Value='#%[#LinepickExe]' WHERE Name='EventMessageFile'",
        "UPDATE Property SET Value='LINEPICKINI;WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED' "
        "WHERE Property='SecureCustomProperties'",
        "CREATE TABLE MoveFile (FileKey CHAR(72) NOT NULL, Component_ CHAR(72) NOT NULL, SourceName CHAR(255) "
        "LOCALIZABLE, DestName CHAR(255) LOCALIZABLE, SourceFolder CHAR(72), DestFolder CHAR(72) NOT NULL, "
        "Options INT NOT NULL PRIMARY KEY FileKey)",
        # No source name: the property holds the whole path of the office's file.
        "INSERT INTO MoveFile (FileKey, Component_, DestName, SourceFolder, DestFolder, Options) "
        "VALUES ('OfficeIni', 'Config', 'Linepick.ini', 'LINEPICKINI', 'INSTALLDIR', 0)",
        "INSERT INTO MoveFile (FileKey, Component_, SourceName, DestName, SourceFolder, DestFolder, Options) "
        f"VALUES ('KeptIni', 'Config', '{KEPT_INI}', 'Linepick.ini', 'LINEPICKKEPTDIR', 'INSTALLDIR', 1)",
        "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('MoveFiles', 3800)",
        "INSERT INTO CustomAction (Action, Type, Source, Target) "
        "VALUES ('SetKeptIniFolder', 51, 'LINEPICKKEPTDIR', '[TempFolder]')",
        # 34: a program run in a folder, here the system's command shell; it fails the install when it fails.
        f"INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('KeepIni', 34, 'INSTALLDIR', "
        f"'{keep_command}')",
        f"INSERT INTO InstallExecuteSequence (Action, Condition, Sequence) "
        f"VALUES ('SetKeptIniFolder', '{keep_condition}', 1398)",
        f"INSERT INTO InstallExecuteSequence (Action, Condition, Sequence) VALUES ('KeepIni', '{keep_condition}', 1399)",
        "INSERT INTO RemoveFile (FileKey, Component_, FileName, DirProperty, InstallMode) "
        "VALUES ('RemoveIni', 'Program', 'Linepick.ini', 'INSTALLDIR', 2)",
    ]


def main():
    msi, arch, version, upgrade_code, wxs, exe, ini, source_dir = sys.argv[1:9]
    stamp = max(package_time(source_dir), EARLIEST_ZIP_TIME)
    clock = ["faketime", "-f", "@" + time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(stamp))]
    env = dict(os.environ, TZ="UTC")
    product_code = code(upgrade_code, f"Linepick {version} {arch} product")
    package_code = code(upgrade_code, f"Linepick {version} {arch} package")
    with tempfile.TemporaryDirectory(prefix="linepick-msi-") as scratch:
        staged = Path(scratch)
        for source, name in ((exe, "Linepick.exe"), (ini, "Linepick.ini")):
            shutil.copyfile(source, staged / name)
            os.utime(staged / name, (stamp, stamp))
        partial = staged / "Linepick.msi"
        variables = {
            "Version": version, "ProductCode": product_code, "PackageCode": package_code,
            "UpgradeCode": "{" + upgrade_code + "}",
            "ProgramFilesFolder": "ProgramFiles64Folder" if arch == "x64" else "ProgramFilesFolder",
            "Win64": "yes" if arch == "x64" else "no",
            # wixl takes sources relative to the folder it runs in.
            "ExeSource": "Linepick.exe", "IniSource": "Linepick.ini",
        }
        build = [*clock, "wixl", "-a", arch, "-o", str(partial), str(Path(wxs).resolve())]
        for name, value in variables.items():
            build += ["-D", f"{name}={value}"]
        done = subprocess.run(build, env=env, capture_output=True, text=True, cwd=staged)
        if done.returncode != 0:
            print(done.stdout, done.stderr)
            return 1
        for query in table_edits(arch, version, upgrade_code):
            done = subprocess.run([*clock, "msibuild", str(partial), "-q", query], env=env, capture_output=True, text=True)
            if done.returncode != 0:
                print(f"msibuild failed on: {query}\n{done.stdout}{done.stderr}")
                return 1
        template = ("x64" if arch == "x64" else "Intel") + ";1033"
        done = subprocess.run([*clock, "msibuild", str(partial), "-s", "Linepick", "Linepick", template, package_code],
                              env=env, capture_output=True, text=True)
        if done.returncode != 0:
            print(done.stdout, done.stderr)
            return 1
        shutil.copyfile(partial, msi + ".partial")
        os.replace(msi + ".partial", msi)
    return 0


if __name__ == "__main__":
    sys.exit(main())
