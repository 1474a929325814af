#!/bin/bash
# One Linepick folder for every PC, on a network share: Linepick.ini is found beside a program started
# from a drive letter mapped to the share, and read from the share's path (\\server\share\...) as the
# program reads it from its folder. Wine maps both through its prefix (dosdevices/m: and
# dosdevices/unc/SERVER/SHARE). A program started by its share path cannot be shown here: Wine 8 reports
# its module file name as "UNC\server\share\...", where Windows reports "\\server\share\...".
#   shared-folder.sh WINE_RUN PRINT_LINE_CONFIG_EXE PRINT_CONFIG_IN_FOLDER_EXE WINEPREFIX
set -uo pipefail
wine_run=$1 print_line_config=$2 print_config_in_folder=$3 prefix=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/linepick-share.XXXXXX")
server="lp-share-$$"
drive=""
cleanup() {
    rm -rf "$prefix/dosdevices/unc/$server" "$work"
    [ -n "$drive" ] && rm -f "$prefix/dosdevices/$drive"
}
trap cleanup EXIT
status=0

"$wine_run" --warm-up
share="$work/tools"
mkdir -p "$share"
cp "$print_line_config" "$share/PrintLineConfig.exe"
printf '[MAIN]\r\nConnectionName=From the share\r\n[1]\r\nText=Shared line\r\nGateway=203.0.113.1\r\n' \
    >"$share/Linepick.ini"
mkdir -p "$prefix/dosdevices/unc/$server"
ln -s "$share" "$prefix/dosdevices/unc/$server/tools"
# A drive letter no other test uses at the same time: the first free one from M.
for letter in m n o p q r s t u v w; do
    if [ ! -e "$prefix/dosdevices/$letter:" ] && ln -s "$share" "$prefix/dosdevices/$letter:" 2>/dev/null; then
        drive="$letter:"
        break
    fi
done
dos_work="Z:${work//\//\\}"

# One case: the report's first LINES lines (all when not given) against the expected text.
expect() {
    local what=$1 expected=$2 lines=${3:-100}
    if [ "$(tr -d '\r' <"$work/out.txt" 2>/dev/null | head -n "$lines")" == "$(printf "$expected")" ]; then
        echo "ok: $what"
    else
        echo "FAILED: $what: expected / got"; printf "$expected\n"; cat "$work/out.txt" 2>/dev/null; status=1
    fi
    rm -f "$work/out.txt"
}

if [ -z "$drive" ]; then
    echo "FAILED: no free drive letter to map"; status=1
else
    "$wine_run" "${drive^^}\\PrintLineConfig.exe" "$dos_work\\out.txt" </dev/null >/dev/null 2>&1
    expect "started from a mapped drive letter, Linepick.ini beside it" 'loaded\nFrom the share\nShared line'
fi
"$wine_run" "$print_config_in_folder" "\\\\$server\\tools\\" "$dos_work\\out.txt" </dev/null >/dev/null 2>&1
expect "read from the share's path" 'loaded\nFrom the share'
"$wine_run" "$print_config_in_folder" "\\\\$server\\elsewhere\\" "$dos_work\\out.txt" </dev/null >/dev/null 2>&1
expect "a share's folder without the file" 'not loaded' 1
exit $status
