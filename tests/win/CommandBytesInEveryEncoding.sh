#!/bin/bash
# The same Chinese Linepick.ini saved as ANSI (GBK), UTF-8, UTF-8 with a mark and UTF-16 LE/BE with a
# mark gives the network shell the same command bytes under code page 936; under code page 1252 the
# ANSI file still gives today's bytes. The helper loads the file and builds line 1's gateway command as
# the started program reads it. Locales are compiled into the build tree (Wine takes the code page
# from LC_ALL).
# Usage: CommandBytesInEveryEncoding.sh WINE_RUN HELPER_EXE LOCALE_DIR
set -uo pipefail
wine_run=$1
helper=$2
locale_dir=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/linepick-command-bytes.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

source "$(dirname "$0")/../support/locales.sh"
compile_locales "$locale_dir" zh_CN.GBK en_US.UTF-8

text=$'[MAIN]\r\nConnectionName=本地连接 2\r\n[1]\r\nText=电信线路\r\nGateway=203.0.113.1\r\n'
command='netsh.exe interface ip set address "本地连接 2" source=static gateway=203.0.113.1 gwmetric=1'
gbk_command=$(printf '%s' "$command" | iconv -f UTF-8 -t GBK | od -An -tx1 | tr -d ' \n')

# Writes the configuration in one encoding (as an editor saves it).
write_ini() {
    local encoding=$1 file=$2
    case $encoding in
        gbk) printf '%s' "$text" | iconv -f UTF-8 -t GBK >"$file" ;;
        utf-8) printf '%s' "$text" >"$file" ;;
        utf-8-bom) { printf '\xef\xbb\xbf'; printf '%s' "$text"; } >"$file" ;;
        utf-16le) { printf '\xff\xfe'; printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE; } >"$file" ;;
        utf-16be) { printf '\xfe\xff'; printf '%s' "$text" | iconv -f UTF-8 -t UTF-16BE; } >"$file" ;;
    esac
}

# One case: locale, expected code page, encoding, expected command bytes (hex).
check() {
    local locale=$1 code_page=$2 encoding=$3 expected=$4
    local folder="$work/$encoding-$code_page"
    mkdir -p "$folder"
    cp "$helper" "$folder/PrintLineConfig.exe"
    write_ini "$encoding" "$folder/Linepick.ini"
    local dos="Z:${folder//\//\\}"
    if ! LOCPATH=$locale_dir LC_ALL=$locale "$wine_run" "$folder/PrintLineConfig.exe" "$dos\\out.txt" \
            "$dos\\command.bin" >"$work/stdout.txt" 2>"$work/stderr.txt" </dev/null; then
        echo "$encoding under $locale: helper failed"; cat "$work/stdout.txt" "$work/stderr.txt"; status=1; return
    fi
    if ! tr -d '\r' <"$work/stdout.txt" | grep -qx "code page $code_page"; then
        echo "$encoding: helper ran with $(cat "$work/stdout.txt"), not code page $code_page"; status=1; return
    fi
    local got
    got=$(od -An -tx1 "$folder/command.bin" 2>/dev/null | tr -d ' \n')
    if [ "$got" = "$expected" ]; then
        echo "ok: $encoding under code page $code_page"
    else
        echo "$encoding under code page $code_page: expected / got"; echo "$expected"; echo "$got"; status=1
    fi
}

for encoding in gbk utf-8 utf-8-bom utf-16le utf-16be; do
    check zh_CN.GBK 936 "$encoding" "$gbk_command"
done
# An English system reads the ANSI file's bytes as code page 1252 characters, which give back the same bytes.
check en_US.UTF-8 1252 gbk "$gbk_command"
exit $status
