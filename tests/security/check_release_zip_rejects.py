"""The release zip check must reject a zip that carries a DLL or a second program beside Linepick.exe."""
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

CHECK = Path(__file__).with_name("check_release_zip.py")


def verdict(names):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "release.zip"
        with zipfile.ZipFile(path, "w") as archive:
            for name in names:
                archive.writestr(name, b"MZ")
        return subprocess.run([sys.executable, str(CHECK), "-", str(path)], stdout=subprocess.DEVNULL).returncode


def main():
    cases = [
        (["Linepick.exe", "Linepick.ini"], 0),
        (["Linepick.exe", "libwinpthread-1.dll"], 1),
        (["Linepick.exe", "IPHLPAPI.DLL"], 1),
        (["Linepick.exe", "netsh.exe"], 1),
        (["Linepick.ini"], 1),
    ]
    wrong = [(names, expected) for names, expected in cases if verdict(names) != expected]
    for names, expected in wrong:
        print(f"FAIL: {names} should give {expected}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
