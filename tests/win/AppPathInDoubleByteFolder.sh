#!/bin/bash
# AppPath of a program placed in a folder whose name holds a double-byte character with a second
# byte of 0x5C, run under the matching code page. Wine takes the code page from the locale of the
# Unix process (a Win32 parent cannot hand it to a child) and reads Unix file names in that
# locale's character set, which must therefore exist: the two locales are compiled into a folder
# of the build tree and used through LOCPATH.
# Usage: AppPathInDoubleByteFolder.sh WINE_RUN HELPER_EXE LOCALE_DIR
set -uo pipefail
wine_run=$1
helper=$2
locale_dir=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/linepick-apppath.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

source "$(dirname "$0")/../support/locales.sh"
compile_locales "$locale_dir" zh_TW.BIG5 zh_CN.GBK

# One case: the locale, its code page, ASCII folders to go through first (may be empty) and the
# character's bytes in that code page (hex). The character names the last folder and begins the
# program's file name, where a backward scan that ignores double-byte characters would stop.
check() {
    local locale=$1 code_page=$2 parents=$3 hex=$4
    local char folder exe
    char=$(printf "$(sed 's/\(..\)/\\x\1/g' <<<"$hex")")
    folder=$parents$char
    exe="$work/$folder/${char}PrintAppPath.exe"
    mkdir -p "$work/$folder"
    cp "$helper" "$exe"
    local dos_work="Z:${work//\//\\}"
    if ! LOCPATH=$locale_dir LC_ALL=$locale "$wine_run" "$exe" "$dos_work\\out.bin" \
            >"$work/stdout.txt" 2>"$work/stderr.txt" </dev/null; then
        echo "helper failed under $locale"; cat "$work/stdout.txt" "$work/stderr.txt"; status=1; return
    fi
    if ! tr -d '\r' <"$work/stdout.txt" | grep -qx "code page $code_page"; then
        echo "helper ran under $locale with $(cat "$work/stdout.txt"), not $code_page"; status=1; return
    fi
    # Expected: the folder's DOS path, the name's two bytes and the closing backslash.
    printf '%s\\%s\\' "$dos_work" "${folder//\//\\}" >"$work/expected.bin"
    if cmp -s "$work/expected.bin" "$work/out.bin"; then
        echo "ok: $locale, code page $code_page, AppPath of $(wc -c <"$work/out.bin") bytes ends in $(od -An -tx1 "$work/out.bin" | tr -d '\n' | tail -c 12)"
    else
        echo "AppPath under $locale: expected / got"
        od -An -tx1 "$work/expected.bin"
        od -An -tx1 "$work/out.bin" 2>/dev/null
        status=1
    fi
    rm -f "$work/out.bin"
}

check zh_TW.BIG5 950 "" a55c   # 功 in Big5
check zh_CN.GBK 936 "" d55c    # 誠 in GBK
# A path far past 260 bytes comes whole.
check zh_TW.BIG5 950 "$(printf 'folder%03d/' $(seq 1 40))" a55c
exit $status
