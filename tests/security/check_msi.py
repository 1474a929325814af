"""Checks the Windows Installer package: what its tables install, and that it is the same byte for byte when built
again later from the same files.

    check_msi.py tables BUILD_DIR MSI ARCH VERSION UPGRADE_CODE
    check_msi.py reproducible BUILD_DIR MSI ARCH VERSION UPGRADE_CODE SOURCE_DIR EXE INI

(BUILD_DIR "-": check MSI as it is). "reproducible" packs the package twice, a second apart in two folders, and
compares the bytes (that the program itself builds the same anywhere is security.release_zip.reproducible's). The tables are read with msidump (msitools): the 32-bit package cannot be
installed here, so its tables are all that is checked of it.
"""
import hashlib
import subprocess
import sys
import tempfile
import time
import uuid
from pathlib import Path


def build(build_dir):
    return build_dir == "-" or subprocess.run(["cmake", "--build", build_dir, "--target", "release-msi"],
                                              stdout=subprocess.DEVNULL).returncode == 0


def tables(msi):
    """{table name: [row as a list of columns]} of every table msidump exports."""
    with tempfile.TemporaryDirectory(prefix="linepick-msi-check-") as folder:
        subprocess.run(["msidump", "-d", folder, "-t", str(msi)], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        found = {}
        for idt in Path(folder).glob("*.idt"):
            lines = idt.read_text("utf-8", "replace").splitlines()
            found[idt.stem] = [line.split("\t") for line in lines[3:] if line]
        return found


def summary(msi):
    return subprocess.run(["msiinfo", "suminfo", str(msi)], capture_output=True, text=True, check=True).stdout


def check_tables(msi, arch, version, upgrade_code):
    t = tables(msi)
    failures = []

    def expect(condition, text):
        if not condition:
            failures.append(text)

    properties = {row[0]: row[1] for row in t["Property"]}
    expect(properties.get("ProductVersion") == version, f"ProductVersion {properties.get('ProductVersion')}")
    expect(properties.get("UpgradeCode") == "{" + upgrade_code + "}", "UpgradeCode")
    product = "{" + str(uuid.uuid5(uuid.UUID(upgrade_code), f"Linepick {version} {arch} product")).upper() + "}"
    expect(properties.get("ProductCode") == product, "the product code follows from version and architecture")
    expect("LINEPICKINI" in properties.get("SecureCustomProperties", "").split(";"), "LINEPICKINI is not secure")
    info = summary(msi)
    expect(("x64;1033" if arch == "x64" else "Intel;1033") in info, "the summary's platform")

    folders = {row[0]: row for row in t["Directory"]}
    program_files = "ProgramFiles64Folder" if arch == "x64" else "ProgramFilesFolder"
    expect(folders.get("INSTALLDIR", [None, None])[1] == program_files, "installed into the program folder")
    files = {row[2].split("|")[-1] for row in t["File"]}
    expect(files == {"Linepick.exe", "Linepick.ini"}, f"files {files}")
    component = {row[0]: int(row[3]) for row in t["Component"]}
    wide = 256 if arch == "x64" else 0
    expect(component.get("Program") == wide, "the program's component")
    expect(component.get("Config") == wide | 128, "Linepick.ini is never overwritten by the sample")

    services = t["ServiceInstall"]
    expect(len(services) == 1, "one service")
    if services:
        name, display, kind, start, error, _, _, account, _, arguments = services[0][1:11]
        expect((name, display, kind, start, error, account, arguments) ==
               ("Linepick", "Linepick line switch", "16", "2", "1", "LocalSystem", "/SERVICE"),
               f"the service as /INSTALL registers it: {services[0]}")
    control = t["ServiceControl"]
    # 1 start at install, 2 stop at install, 32 stop at uninstall, 128 delete at uninstall.
    expect([row[1:3] for row in control] == [["Linepick", "163"]], f"service control {control}")

    registry = {row[3]: row[4] for row in t["Registry"]
                if row[2].rstrip("\\") == "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Linepick"}
    expect(registry == {"EventMessageFile": "#%[#LinepickExe]", "TypesSupported": "#7"}, f"event source {registry}")

    upgrades = {row[6]: row for row in t["Upgrade"]}
    expect(upgrades.get("WIX_UPGRADE_DETECTED", [None] * 7)[2:5] == [version, "", "513"], "older ones replaced")
    expect(upgrades.get("WIX_DOWNGRADE_DETECTED", [None] * 7)[1] == version, "newer ones detected")
    conditions = {row[0] for row in t["LaunchCondition"]}
    expect("NOT WIX_DOWNGRADE_DETECTED" in conditions, "a downgrade is refused")
    expect("Installed OR WIX_UPGRADE_DETECTED OR NOT LINEPICKSERVICEIMAGE" in conditions,
           "a service that /INSTALL put there is refused")
    sequence = {row[0]: (row[1], int(row[2])) for row in t["InstallExecuteSequence"]}
    expect(sequence["RemoveExistingProducts"][1] < sequence["InstallInitialize"][1], "the older package goes first")
    expect(sequence["KeepIni"][1] < sequence["RemoveExistingProducts"][1], "the edited ini is kept before that")
    expect(sequence["MoveFiles"][1] < sequence["InstallFiles"][1], "the office's ini comes before the sample")
    moves = {row[0]: row for row in t.get("MoveFile", [])}
    expect(moves.get("OfficeIni", [None] * 7)[3:7] == ["Linepick.ini", "LINEPICKINI", "INSTALLDIR", "0"], "office ini")
    expect(moves.get("KeptIni", [None] * 7)[2:7] ==
           ["Linepick-upgrade.ini", "Linepick.ini", "LINEPICKKEPTDIR", "INSTALLDIR", "1"], "kept ini")
    actions = {row[0]: row for row in t["CustomAction"]}
    system = "System64Folder" if arch == "x64" else "SystemFolder"
    expect(actions.get("KeepIni", [None] * 4)[3].startswith(f'"[{system}]cmd.exe"'), "the command shell of the arch")
    removals = {row[0]: row for row in t["RemoveFile"]}
    expect(removals.get("RemoveIni", [None] * 5)[1:5] == ["Program", "Linepick.ini", "INSTALLDIR", "2"],
           "Linepick.ini goes at uninstall")
    return failures


def main():
    mode, build_dir, msi, arch, version, upgrade_code = sys.argv[1:7]
    if not build(build_dir):
        print("FAIL: the package did not build")
        return 1
    if mode == "tables":
        failures = check_tables(Path(msi), arch, version, upgrade_code)
    else:
        source_dir, exe, ini = sys.argv[7:10]
        pack = Path(source_dir) / "cmake" / "pack_msi.py"
        wxs = Path(source_dir) / "packaging" / "Linepick.wxs"
        with tempfile.TemporaryDirectory(prefix="linepick-msi-again-") as folder:
            built = []
            for copy in ("first", "second"):
                # A second apart, in folders of their own: neither the clock nor the folder may reach the package.
                if built:
                    time.sleep(1.1)
                package = Path(folder) / copy / Path(msi).name
                package.parent.mkdir()
                subprocess.run([sys.executable, str(pack), str(package), arch, version, upgrade_code, str(wxs), exe,
                                ini, source_dir], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                built.append(package.read_bytes())
            ours, theirs = built
        print(f"package: {hashlib.sha256(ours).hexdigest()}, {hashlib.sha256(theirs).hexdigest()} built again")
        failures = [] if ours == theirs else ["the package built again differs"]
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
