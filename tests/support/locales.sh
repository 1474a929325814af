# Sourced by tests: Unix locales compiled into a folder of the build tree, for Wine processes that must
# run under another code page (Wine takes it from LC_ALL, and maps non-ASCII file names through the
# locale's character set, which must therefore exist). Use the folder through LOCPATH.
#
#   compile_locales DIR NAME...   NAME as zh_TW.BIG5; exits 1 with a message when one cannot be made
#
# Each locale is compiled into a scratch folder and moved into place whole, so a locale that a killed
# run left half written is never used.

compile_locales() {
    local dir=$1 name scratch
    shift
    mkdir -p "$dir"
    for name in "$@"; do
        [ -d "$dir/$name" ] && continue
        scratch=$(mktemp -d "$dir/.compiling.XXXXXX")
        if localedef -i "${name%%.*}" -f "${name#*.}" "$scratch/$name" >/dev/null 2>&1 &&
            [ -f "$scratch/$name/LC_CTYPE" ]; then
            mv "$scratch/$name" "$dir/$name" 2>/dev/null || true  # another run may have put it there first
        fi
        rm -rf "$scratch"
        [ -f "$dir/$name/LC_CTYPE" ] || { echo "cannot compile the locale $name (package locales?)"; exit 1; }
    done
}
