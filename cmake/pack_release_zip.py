"""Packs the release zip so that the same files give the same archive byte for byte, wherever and
whenever it is built: entries in the order given, each stored under its bare name with one fixed time
and fixed attributes, and nothing of the build machine (no owner, no extra time fields).

    pack_release_zip.py ZIP SOURCE_DIR FILE...

The time of every entry is SOURCE_DATE_EPOCH when it is set, else the time of the source's last commit,
else 1980-01-01 (the earliest a zip can hold).
"""
import os
import subprocess
import sys
import time
import zipfile
from pathlib import Path

EARLIEST_ZIP_TIME = 315532800  # 1980-01-01 00:00:00 UTC


def entry_time(source_dir):
    if os.environ.get("SOURCE_DATE_EPOCH", "").isdigit():
        return int(os.environ["SOURCE_DATE_EPOCH"])
    commit = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"], capture_output=True, text=True)
    if commit.returncode == 0 and commit.stdout.strip().isdigit():
        return int(commit.stdout.strip())
    return EARLIEST_ZIP_TIME


def main():
    zip_path, source_dir, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    stamp = time.gmtime(max(entry_time(source_dir), EARLIEST_ZIP_TIME))[:6]
    partial = Path(zip_path + ".partial")
    with zipfile.ZipFile(partial, "w") as archive:
        for file in files:
            entry = zipfile.ZipInfo(Path(file).name, date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0  # made on MS-DOS/Windows: no Unix owner or mode
            entry.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE, as Windows marks a new file
            archive.writestr(entry, Path(file).read_bytes(), compresslevel=9)
    partial.replace(zip_path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
