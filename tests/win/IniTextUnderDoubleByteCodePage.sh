#!/bin/bash
# The program's reader against the profile functions on ANSI files once more under code page 936 (GBK),
# where double-byte characters meet the decoding. Wine takes the code page from LC_ALL; the locale is
# compiled into the build tree.
# Usage: IniTextUnderDoubleByteCodePage.sh WINE_RUN TEST_EXE LOCALE_DIR
set -uo pipefail
wine_run=$1
tests=$2
locale_dir=$3
source "$(dirname "$0")/../support/locales.sh"
compile_locales "$locale_dir" zh_CN.GBK
out=$(LOCPATH=$locale_dir LC_ALL=zh_CN.GBK "$wine_run" "$tests" \
      --gtest_filter='IniTextAgainstProfile.SameEntriesForAnsiBytesOfEveryKind' </dev/null 2>&1)
status=$?
printf '%s\n' "$out"
if ! tr -d '\r' <<<"$out" | grep -qx "ANSI code page 936"; then echo "the test did not run under code page 936"; exit 1; fi
exit $status
