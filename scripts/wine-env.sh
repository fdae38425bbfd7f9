# shellcheck shell=bash
# Sourced by the scripts that run Windows programs: a Wine prefix of the project's own under
# build/, quiet, without the Mono and Gecko prompts, with Japanese fonts for the window texts,
# and an Xvfb display to draw on.
#
#   start_wine_session    what a script that runs Windows programs starts with: an Xvfb
#                         display (use_xvfb), the prefix ready (prepare_wine_prefix), and, when
#                         the calling shell exits, the prefix's wineserver ended before the
#                         display goes
#   stop_wine_at_exit     ends the wineserver of $WINEPREFIX when the calling shell exits
#   run_wine LIMIT ARG... wine ARG..., ended with a message saying so when it runs longer than
#                         LIMIT seconds; its exit status otherwise; made again (twice at most)
#                         when Wine fails to start the program at all; its standard error is
#                         passed on when it ends, without Wine's notes about drive Z:
#   prepare_wine_prefix   makes $WINEPREFIX once (saying so), or copies it from
#                         $ORVANDALE_WINE_TEMPLATE where that names a prepared prefix, and gives
#                         it the project's settings once; a project prefix that cannot run
#                         32-bit programs is made again
#   set_wine_dpi N        sets the prefix's system DPI (96 unless set)
#   start_xvfb            starts Xvfb on a free display from :90 up (Xvfb itself takes a
#                         number or leaves it, so scripts started together each get their own),
#                         exports DISPLAY (and ORVANDALE_XVFB_DISPLAY, so that scripts run from
#                         this one know it), and stops it when the calling shell exits (added to
#                         its EXIT trap)
#   use_xvfb              start_xvfb, unless DISPLAY is already one that start_xvfb started
#   stop_xvfb             stops that Xvfb now
#   windows_path PATH     the Windows name (Z:\...) of an absolute Unix path outside the prefix
#   require_built FILE... exits the calling script, saying to build first, when one of the
#                         FILEs (programs the script runs) is not there
#   wait_for_output FILE PID
#                         waits (10 s at most) until FILE is non-empty; fails when the process
#                         PID ends first (as Xvfb does when its display number is taken)
#
# ORVANDALE_WINEPREFIX picks another prefix (a developer's own, or a second one for a DPI run).
# ORVANDALE_WINE_TEMPLATE names a prefix, made and set up, that a missing project prefix is
# copied from: a copy takes a few seconds, making one (wineboot) half a minute and more.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${ORVANDALE_WINEPREFIX:-$root/build/wine-prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Wine has none of the Windows fonts the program and its boxes ask for; IPAPGothic draws them,
# Latin and Japanese alike. That includes Tahoma, Wine's caption and box font, which this Wine
# does not load; a Wine that has its own Tahoma keeps it (a replacement never hides a font that
# is there) and takes the Japanese characters it lacks from IPAPGothic through the font link.
# "Managed"="N": with no window manager on Xvfb, Wine draws the whole window itself (title
# bar, close box, frame), as Windows does.
# A program that crashes ends at once, with no crash dialog waiting for a click.
# regedit reads Japanese names right only from a UTF-16LE file with a BOM.
wine_settings_utf8() {
    cat <<'EOF'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"ＭＳ Ｐゴシック"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS PGothic"="IPAPGothic"
"MS Gothic"="IPAGothic"
"MS UI Gothic"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"MS Shell Dlg 2"="IPAPGothic"
"Tahoma"="IPAPGothic"
"Segoe UI"="IPAPGothic"
"Meiryo UI"="IPAPGothic"
"Yu Gothic UI"="IPAPGothic"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
; each: "ipagp.ttf,IPAPGothic", a list of one
EOF
    local font link
    link=$(font_link_value "ipagp.ttf,IPAPGothic")
    for font in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
        printf '"%s"=hex(7):%s\n' "$font" "$link"
    done
    cat <<'EOF'

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
EOF
}

# A font link's value as regedit writes a list of strings (hex(7)): the UTF-16LE bytes of each
# string given, each ended by a null, and one more null ending the list.
font_link_value() {
    { printf '%s\0' "$@" && printf '\0'; } | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v |
        tr -s ' \n' ',,' | sed 's/^,//; s/,$//'
}

# Runs regedit on UTF-8 registry text given on stdin, converted as regedit wants it.
import_registry() {
    local file
    file=$(mktemp --suffix=.reg)
    { printf '\xff\xfe' && iconv -f UTF-8 -t UTF-16LE; } >"$file"
    run_wine 120 regedit /S "$(windows_path "$file")" >/dev/null 2>&1
    rm -f "$file"
}

# A prefix made while Wine's 32-bit part was not installed has no 32-bit system folder, and no
# 32-bit program starts in it ("could not load kernel32.dll").
lacks_32bit_part() {
    [ -f "$WINEPREFIX/system.reg" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]
}

# The project's own prefixes live under build/ and are disposable; any other is a developer's.
is_project_prefix() {
    case $WINEPREFIX in
    "$root"/build/*) return 0 ;;
    *) return 1 ;;
    esac
}

prepare_wine_prefix() {
    if lacks_32bit_part; then
        if ! is_project_prefix; then
            echo "The Wine prefix $WINEPREFIX cannot run 32-bit programs (no syswow64):" \
                "make it again with Wine's 32-bit part installed." >&2
            return 1
        fi
        echo "The Wine prefix $WINEPREFIX cannot run 32-bit programs: making it again."
        wineserver -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    if wants_template_copy; then
        copy_wine_prefix "$ORVANDALE_WINE_TEMPLATE"
    elif [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Making the Wine prefix ${WINEPREFIX#"$root"/} (about 30 s)"
        mkdir -p "$WINEPREFIX"
        timeout 300 wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
    # Wine draws the caption buttons with its own Marlett font, which this Wine does not load
    # from its data folder (fonts-wine) by itself; without it a close box shows an "r".
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ -f /usr/share/wine/fonts/marlett.ttf ] && [ ! -f "$fonts/marlett.ttf" ]; then
        cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
    fi
    # The stamp holds the settings' checksum, so a changed text is imported again.
    local stamp="$WINEPREFIX/.orvandale-settings" sum
    sum=$(wine_settings_utf8 | md5sum | cut -d' ' -f1)
    if [ "$(cat "$stamp" 2>/dev/null)" != "$sum" ]; then
        wine_settings_utf8 | import_registry
        wineserver -w
        echo "$sum" >"$stamp"
    fi
}

# Whether $WINEPREFIX, a project prefix, is to be copied from $ORVANDALE_WINE_TEMPLATE: it is
# not there, or it is a copy made for another Wine than the template's.
wants_template_copy() {
    local template=${ORVANDALE_WINE_TEMPLATE:-}
    is_project_prefix && [ -n "$template" ] && [ "$template" != "$WINEPREFIX" ] &&
        [ -f "$template/system.reg" ] || return 1
    [ ! -f "$WINEPREFIX/system.reg" ] ||
        ! cmp -s "$WINEPREFIX/.update-timestamp" "$template/.update-timestamp"
}

# Copies the prefix $1, whose wineserver has ended, to $WINEPREFIX: first beside it, then under
# its name, so that a copy cut short is never taken for a prefix. The programs and DLLs of its
# windows folder (nearly all of its 1.3 GB) are hard links to the template's: Wine maps them and
# never writes them, but for updating the prefix to a new Wine, which the template has had
# (its .update-timestamp, which a copy keeps, says for which Wine) before it is copied. Wine
# finds a prefix's wineserver by the folder, so the copy has a wineserver of its own.
copy_wine_prefix() {
    local partial="$WINEPREFIX.partial"
    echo "Copying the Wine prefix ${1#"$root"/} to ${WINEPREFIX#"$root"/}"
    rm -rf "$WINEPREFIX" "$partial"
    mkdir -p "$(dirname "$WINEPREFIX")"
    cp -al "$1" "$partial"
    # Every other file becomes a copy of its own.
    find "$partial" -type f ! \( -path "$partial/drive_c/windows/*" \
        \( -iname '*.dll' -o -iname '*.exe' \) \) -exec sh -c \
        'for file; do cp -p "$file" "$file.copy" && mv "$file.copy" "$file"; done' sh {} +
    mv "$partial" "$WINEPREFIX"
}

# The system DPI a Wine process starts with; takes effect for programs started after the
# prefix's wineserver has ended (wineserver -w). Done once a prefix and DPI (a stamp).
set_wine_dpi() {
    local dpi=$1 hex stamp="$WINEPREFIX/.orvandale-dpi"
    [ "$(cat "$stamp" 2>/dev/null)" = "$dpi" ] && return 0
    hex=$(printf '%08x' "$dpi")
    import_registry <<EOF
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$hex

[HKEY_CURRENT_CONFIG\\Software\\Fonts]
"LogPixels"=dword:$hex
EOF
    wineserver -w
    echo "$dpi" >"$stamp"
}

require_built() {
    local file
    for file in "$@"; do
        if [ ! -f "$file" ]; then
            echo "Missing $file: build first (bash scripts/build.sh)." >&2
            exit 1
        fi
    done
}

# Z: is the Unix root in every prefix.
windows_path() {
    local path=${1//\//\\}
    printf 'Z:%s\n' "$path"
}

start_xvfb() {
    local number ready
    ready=$(mktemp)
    for number in $(seq 90 189); do
        # Xvfb writes its display number to descriptor 3 once it takes connections, and
        # exits at once when the number is taken.
        Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -displayfd 3 3>"$ready" 2>/dev/null &
        xvfb_pid=$!
        if wait_for_output "$ready" "$xvfb_pid"; then
            rm -f "$ready"
            export DISPLAY=":$number" ORVANDALE_XVFB_DISPLAY=":$number"
            add_exit_trap stop_xvfb
            return 0
        fi
        stop_xvfb
    done
    rm -f "$ready"
    echo "No free X display from :90 to :189 for Xvfb." >&2
    return 1
}

# Polls for at most 10 s until the file $1 is non-empty; fails when the process $2 ends first.
wait_for_output() {
    local _
    for _ in $(seq 200); do
        [ -s "$1" ] && return 0
        kill -0 "$2" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

use_xvfb() {
    if [ -z "${ORVANDALE_XVFB_DISPLAY:-}" ] || [ "${DISPLAY:-}" != "$ORVANDALE_XVFB_DISPLAY" ] ||
        ! [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ]; then
        start_xvfb
    fi
}

stop_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}

start_wine_session() {
    # Added first, so that Wine's processes end before the display they draw on.
    stop_wine_at_exit
    use_xvfb
    prepare_wine_prefix
}

stop_wine_at_exit() {
    add_exit_trap "WINEPREFIX='$WINEPREFIX' wineserver -k 2>/dev/null || true"
}

run_wine() {
    local limit=$1 status attempt errors
    shift
    errors=$(mktemp)
    # Wine on a busy machine now and then fails to start a program at all ("ShellExecuteEx
    # failed: Internal error", before any of it runs); such a start is made again.
    for attempt in 1 2 3; do
        status=0
        timeout --kill-after=10 "$limit" wine "$@" 2>"$errors" || status=$?
        # Wine says so each time a program looks at drive Z: (the Unix root).
        grep -v 'FS volume label and serial are not available' "$errors" >&2 || true
        if [ "$status" -eq 0 ] || ! grep -q 'ShellExecuteEx' "$errors"; then
            break
        fi
        echo "Wine did not start $1 (attempt $attempt); starting it again." >&2
    done
    rm -f "$errors"
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "TIMED OUT: wine $* ran longer than $limit s and was ended." >&2
    fi
    return "$status"
}

# Adds a command to the shell's EXIT trap after those already there.
add_exit_trap() {
    local command=$1 current=
    eval "set -- $(trap -p EXIT)"
    [ $# -ge 3 ] && current=$3
    # shellcheck disable=SC2064 # the commands are meant to be fixed now
    trap "${current:+$current; }$command" EXIT
}
