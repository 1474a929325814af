"""Builds the release zip a second time, from a copy of the source in another folder, and checks that both
zips, and the programs in them, are the same byte for byte: no build time and no folder of the build
machine in the image or the archive.

    check_reproducible.py SOURCE_DIR BUILD_DIR ZIP

The copy is configured with this build's toolchain and release settings (the status bar texts) and builds
only the release zip. Both take their entries' time from the source's last commit (SOURCE_DATE_EPOCH).
"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

RELEASE_SETTINGS = ("LINEPICK_PROMO_TEXT", "LINEPICK_PROMO_URL", "LINEPICK_CREDIT_TEXT", "CMAKE_TOOLCHAIN_FILE",
                    "CMAKE_BUILD_TYPE")


def source_files(source_dir):
    """The files of the source tree as git sees them (changes not yet committed included)."""
    listed = subprocess.run(["git", "-C", source_dir, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            capture_output=True, check=True).stdout.split(b"\0")
    return [Path(name.decode()) for name in listed if name and (Path(source_dir) / name.decode()).is_file()]


def cache_settings(build_dir, source_dir, copy_dir):
    cache = (Path(build_dir) / "CMakeCache.txt").read_text(encoding="utf-8", errors="replace")
    settings = []
    for name in RELEASE_SETTINGS:
        found = re.search(rf"^{name}:[A-Z]+=(.*)$", cache, re.MULTILINE)
        if found:
            value = found.group(1).replace(str(source_dir), str(copy_dir))
            settings.append(f"-D{name}={value}")
    return settings


def digest(data):
    return hashlib.sha256(data).hexdigest()


def main():
    source_dir, build_dir, zip_path = (Path(p).resolve() for p in sys.argv[1:4])
    epoch = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"], capture_output=True,
                           text=True).stdout.strip()
    env = dict(os.environ, SOURCE_DATE_EPOCH=epoch) if epoch.isdigit() else dict(os.environ)
    if subprocess.run(["cmake", "--build", build_dir, "--target", "release-zip"], env=env,
                      stdout=subprocess.DEVNULL).returncode != 0:
        print("FAIL: the release zip of this build did not build")
        return 1

    with tempfile.TemporaryDirectory(prefix="linepick-reproducible-") as scratch:
        copy_dir = Path(scratch) / "another-folder" / "linepick"
        for name in source_files(source_dir):
            (copy_dir / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source_dir / name, copy_dir / name)
        copy_build = copy_dir / "build"
        configure = ["cmake", "-S", copy_dir, "-B", copy_build, "-DLINEPICK_BUILD_TESTS=OFF",
                     "-DLINEPICK_WINE_TESTS=OFF", *cache_settings(build_dir, source_dir, copy_dir)]
        for step in (configure, ["cmake", "--build", copy_build, "-j2", "--target", "release-zip"]):
            done = subprocess.run([str(part) for part in step], env=env, capture_output=True, text=True)
            if done.returncode != 0:
                print(done.stdout[-4000:], done.stderr[-4000:])
                print(f"FAIL: {' '.join(map(str, step))} failed in the copy")
                return 1
        other_zip = copy_build / zip_path.name
        ours, theirs = zip_path.read_bytes(), other_zip.read_bytes()
        with zipfile.ZipFile(zip_path) as a, zipfile.ZipFile(other_zip) as b:
            programs = a.read("Linepick.exe"), b.read("Linepick.exe")

    print(f"release zip: {digest(ours)} here, {digest(theirs)} built in another folder")
    print(f"Linepick.exe: {digest(programs[0])} here, {digest(programs[1])} built in another folder")
    failures = []
    if programs[0] != programs[1]:
        failures.append("the two builds of Linepick.exe differ")
    if ours != theirs:
        failures.append("the two release zips differ")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
