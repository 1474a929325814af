"""Builds the release zip and checks what it holds: Linepick.exe, and no library that Windows would load
from beside it.      check_release_zip.py BUILD_DIR ZIP      (BUILD_DIR "-": check ZIP as it is)
"""
import subprocess
import sys
import zipfile


def main():
    build_dir, zip_path = sys.argv[1], sys.argv[2]
    if build_dir != "-" and subprocess.run(["cmake", "--build", build_dir, "--target", "release-zip"],
                                           stdout=subprocess.DEVNULL).returncode != 0:
        print("FAIL: the release zip did not build")
        return 1
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
    print("release zip holds:", ", ".join(names))
    failures = []
    if "Linepick.exe" not in names:
        failures.append("Linepick.exe is missing")
    for name in names:
        if name.lower().endswith((".dll", ".ocx", ".drv", ".cpl")):
            failures.append(f"{name} would be loaded from beside the program")
        elif name.lower().endswith(".exe") and name != "Linepick.exe":
            failures.append(f"{name}: the zip carries another program")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
