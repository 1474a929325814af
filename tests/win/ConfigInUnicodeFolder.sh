#!/bin/bash
# Linepick.ini found beside a program whose folder name the ANSI code page cannot write: a Chinese
# folder on an English system (code page 1252). The locale is compiled into the build tree so that
# Wine reads the UTF-8 Unix file names; the helper reports what it loaded.
# Usage: ConfigInUnicodeFolder.sh WINE_RUN HELPER_EXE LOCALE_DIR
set -uo pipefail
wine_run=$1
helper=$2
locale_dir=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/linepick-unicode-folder.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

name=en_US.UTF-8
source "$(dirname "$0")/../support/locales.sh"
compile_locales "$locale_dir" "$name"

dos_work="Z:${work//\//\\}"
# One case: the folder (Unix, UTF-8), the file's bytes (printf format) and the expected report.
check() {
    local what=$1 folder=$2 content=$3 expected=$4
    mkdir -p "$work/$folder"
    cp "$helper" "$work/$folder/PrintLineConfig.exe"
    printf "$content" >"$work/$folder/Linepick.ini"
    if ! LOCPATH=$locale_dir LC_ALL=$name "$wine_run" "$work/$folder/PrintLineConfig.exe" "$dos_work\\out.txt" \
            >"$work/stdout.txt" 2>"$work/stderr.txt" </dev/null; then
        echo "$what: helper failed"; cat "$work/stdout.txt" "$work/stderr.txt"; status=1; return
    fi
    if ! tr -d '\r' <"$work/stdout.txt" | grep -qx "code page 1252"; then
        echo "$what: helper ran with $(cat "$work/stdout.txt"), not code page 1252"; status=1; return
    fi
    if [ "$(cat "$work/out.txt")" == "$(printf "$expected")" ]; then
        echo "ok: $what"
    else
        echo "$what: expected / got"; printf "$expected\n"; cat "$work/out.txt"; status=1
    fi
    rm -f "$work/out.txt"
}

utf8_ini='\xef\xbb\xbf[MAIN]\r\nConnectionName=\xe6\x9c\xac\xe5\x9c\xb0\xe8\xbf\x9e\xe6\x8e\xa5 2\r\n[1]\r\nText=\xe7\x94\xb5\xe4\xbf\xa1\r\n'
check "Chinese folder, UTF-8 file" "线路工具" "$utf8_ini" 'loaded\n本地连接 2\n电信'
check "Chinese folder, ANSI file" "线路工具/二" '[MAIN]\r\nConnectionName=LAN\r\n[1]\r\nText=Line A\r\n' 'loaded\nLAN\nLine A'
check "Chinese folder, no line 1" "线路工具/三" '[MAIN]\r\nConnectionName=LAN\r\n[2]\r\nText=B\r\n' 'no lines\nLAN'
exit $status
