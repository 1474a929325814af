#!/bin/bash
# The language the program picks at start, for each LangIndex setting and each OEM code page.
# Wine takes the code page from LANG/LC_ALL when a process starts (a Win32 parent cannot hand a child
# another one), so every case starts the helper through wine-run with its own locale variables.
# LangIndex is written in the 32-bit view, as the product suite writes it, and in the 64-bit view, as the
# 64-bit Registry Editor writes it; the keys as they were are put back at the end.
# Usage: language-selection.sh WINE_RUN SHOW_LANGUAGE_EXE
set -u
wine_run=$1
helper=$2
machine_key='HKLM\Software\TessaroHolvik'
user_key='HKCU\Software\TessaroHolvik'

saved=$(mktemp -d)
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
reg32() { "$wine_run" reg "$@" /reg:32 </dev/null >/dev/null 2>&1; }
reg64() { "$wine_run" reg "$@" /reg:64 </dev/null >/dev/null 2>&1; }

save_key() {  # KEY FILE [VIEW]
    local view=${3:-reg32}
    if $view query "$1"; then $view export "$1" "$(windows_path "$saved/$2")" /y || exit 1; fi
}
restore_key() {  # KEY FILE [VIEW]
    local view=${3:-reg32}
    $view delete "$1" /f
    if [ -f "$saved/$2" ]; then $view import "$(windows_path "$saved/$2")" || echo "could not restore $1" >&2; fi
}
finish() {
    restore_key "$machine_key" machine.reg
    restore_key "$machine_key" machine64.reg reg64
    restore_key "$user_key" user.reg
    rm -rf "$saved"
}
save_key "$machine_key" machine.reg
save_key "$machine_key" machine64.reg reg64
save_key "$user_key" user.reg
trap finish EXIT

# Output of the helper without the carriage returns of the Windows console.
run_helper() { "$wine_run" "$helper" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# The same under a locale, set for Wine only (this shell has no such locale to switch to).
# Wine has been seen, once in hundreds of runs, not to start the helper at all: nothing printed. The helper
# only reads, so such a start is reported with its exit code and what Wine printed, and made again, at most
# twice; a helper that printed anything is judged as it is.
run_helper_under() {  # LOCALE
    local attempt output code errors
    errors=$(mktemp)
    for attempt in 1 2 3; do
        output=$(LANG=$1 LC_ALL=$1 "$wine_run" "$helper" </dev/null 2>"$errors" | tr -d '\r'; exit "${PIPESTATUS[0]}")
        code=$?
        [ -n "$output" ] && break
        echo "note: the helper under $1 printed nothing (exit $code, start $attempt): $(tr -d '\r' <"$errors" | head -c 400)" >&2
    done
    rm -f "$errors"
    printf '%s\n' "$output"
}
utf8_hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

declare -A expected
for language in english simplified traditional; do
    expected[$language]=$(run_helper --table "$language")
done
# The face names as written here, so that the helper's own tables are not the only witness.
declare -A face=([english]="MS Sans Serif" [simplified]="宋体" [traditional]="細明體")
for language in english simplified traditional; do
    if ! grep -qx "face $(utf8_hex "${face[$language]}")" <<<"${expected[$language]}"; then
        echo "FAIL: the $language table does not carry the face ${face[$language]}"
        exit 1
    fi
done

# A value written for a case. Wine's reg.exe has been seen to fail once in hundreds of runs with nothing
# to show for it, so a failed write is reported with its exit code and what reg printed, and made once
# more; a second failure ends the test.
write_value() {  # VIEW KEY NAME TYPE DATA
    local view=$1 key=$2 name=$3 type=$4 data=$5 attempt output code
    for attempt in 1 2; do
        output=$("$wine_run" reg add "$key" /v "$name" /t "$type" /d "$data" /f "/reg:$view" </dev/null 2>&1)
        code=$?
        [ "$code" -eq 0 ] && return 0
        echo "reg add $key $name ($view-bit view) failed with $code, attempt $attempt: $(tr -d '\r' <<<"$output")"
    done
    echo "could not write $key $name in the $view-bit view"
    exit 1
}
set_langindex() { write_value 32 "$1" LangIndex "$2" "$3"; }  # KEY TYPE DATA
set_langindex64() { write_value 64 "$machine_key" LangIndex "$1" "$2"; }  # TYPE DATA
clear_registry() {
    reg32 delete "$machine_key" /f
    reg64 delete "$machine_key" /f
    reg32 delete "$user_key" /f
}

locales=(zh_CN.GBK zh_TW.BIG5 en_US.UTF-8 ja_JP.UTF-8)
declare -A code_page=([zh_CN.GBK]=936 [zh_TW.BIG5]=950 [en_US.UTF-8]=437 [ja_JP.UTF-8]=932)
declare -A by_code_page=([zh_CN.GBK]=simplified [zh_TW.BIG5]=traditional [en_US.UTF-8]=english [ja_JP.UTF-8]=english)

failures=0
check_case() {  # NAME LANGUAGE-OR-"codepage"
    local name=$1 want=$2 locale language output
    for locale in "${locales[@]}"; do
        language=$want
        [ "$want" = codepage ] && language=${by_code_page[$locale]}
        output=$(run_helper_under "$locale")
        if [ "$(head -n1 <<<"$output")" != "oemcp ${code_page[$locale]}" ]; then
            echo "FAIL $name, $locale: the helper did not run with OEM code page ${code_page[$locale]}: $(head -n1 <<<"$output")"
            failures=$((failures + 1))
        elif [ "$(tail -n +2 <<<"$output")" != "${expected[$language]}" ]; then
            echo "FAIL $name, $locale: expected $language, got:"
            echo "$output"
            failures=$((failures + 1))
        else
            echo "ok   $name, $locale: $language"
        fi
    done
}

clear_registry; set_langindex "$machine_key" REG_DWORD 1;          check_case "LangIndex 1" simplified
clear_registry; set_langindex "$machine_key" REG_DWORD 2;          check_case "LangIndex 2" traditional
clear_registry; set_langindex "$machine_key" REG_DWORD 3;          check_case "LangIndex 3" english
clear_registry; set_langindex "$machine_key" REG_DWORD 0xffffffff; check_case "LangIndex -1" english
clear_registry; set_langindex "$machine_key" REG_SZ 2;             check_case "LangIndex text 2" traditional
clear_registry; set_langindex "$machine_key" REG_DWORD 0;          check_case "LangIndex 0" codepage
clear_registry; write_value 32 "$machine_key" Other REG_DWORD 1;    check_case "LangIndex absent" codepage
clear_registry;                                                     check_case "key absent" codepage
clear_registry; set_langindex "$user_key" REG_DWORD 2;             check_case "LangIndex under HKCU only" codepage

# The 64-bit view counts only where the 32-bit view has no key or no LangIndex value.
clear_registry; set_langindex64 REG_DWORD 2;                        check_case "64-bit view only" traditional
clear_registry; write_value 32 "$machine_key" Other REG_DWORD 1; set_langindex64 REG_SZ 1
                                                                    check_case "32-bit key without the value" simplified
clear_registry; set_langindex "$machine_key" REG_DWORD 3; set_langindex64 REG_DWORD 1
                                                                    check_case "both views: the 32-bit one" english
clear_registry; set_langindex "$machine_key" REG_DWORD 0; set_langindex64 REG_DWORD 2
                                                                    check_case "32-bit 0 is an answer" codepage
clear_registry; set_langindex "$machine_key" REG_SZ x; set_langindex64 REG_DWORD 2
                                                                    check_case "32-bit text that is no number" codepage

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "all cases passed"
