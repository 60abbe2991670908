#!/usr/bin/env bash
# What a user gets from installing MORVA, checked on an install into a scratch root:
#   install_checks.sh CHECK
# with BUILD_DIR, ROOT (the DESTDIR), PREFIX, APP_ID, VERSION, MIME_TYPE and SOURCE_DIR in
# the environment. Exit status 0 passes, 77 skips (a tool is missing), anything else fails.
set -euo pipefail

share=$ROOT$PREFIX/share
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# has_all "WORDS" "EXPECTED": every word of EXPECTED is one of WORDS.
has_all() {
  local word
  for word in $2; do [[ " $1 " == *" $word "* ]] || return 1; done
}
need() { command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed" >&2; exit 77; }; }
# The files under a folder, one relative path a line, sorted.
list_files() { (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort); }
expected_files() {
  grep -v '^#' "$SOURCE_DIR/tests/install/expected_files.txt" | sed "s/APP_ID/$APP_ID/g" |
    LC_ALL=C sort
}

case $1 in
  install)
    rm -rf "$ROOT"
    DESTDIR=$ROOT cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null
    ;;

  files)
    diff -u <(expected_files) <(list_files "$ROOT$PREFIX") || fail "installed files differ"
    [[ $(list_files "$ROOT" | grep -cv "^${PREFIX#/}/") -eq 0 ]] || fail "files outside $PREFIX"
    ;;

  programs)
    # The installed programs, run from the install: the sample solved, one version for all.
    out=$("$ROOT$PREFIX/bin/morva-cli" solve "$SOURCE_DIR/samples/sample.sudoku")
    [[ $(tail -n 1 <<<"$out") == "Puzzle Solved" ]] || fail "the sample is not solved: $out"
    # Both helps fit an 80-column terminal.
    for program in morva-cli morva; do
      wide=$(env -u DISPLAY -u WAYLAND_DISPLAY "$ROOT$PREFIX/bin/$program" --help | awk 'length > 79')
      [[ -z $wide ]] || fail "$program --help has lines over 79 columns: $wide"
    done
    # --version as GNU programs give it: the name and version, then copyright and licence.
    for program in morva-cli morva; do
      version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$ROOT$PREFIX/bin/$program" --version)
      [[ $(head -n 1 <<<"$version") == "$program $VERSION" ]] || fail "$program --version: $version"
      grep -qx "Copyright (C) [0-9]* The MORVA developers" <<<"$version" ||
        fail "$program --version names no copyright"
      grep -qx "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>." \
        <<<"$version" || fail "$program --version names no licence"
    done
    grep -q "<release version=\"$VERSION\"" "$share/metainfo/$APP_ID.metainfo.xml" ||
      fail "the metainfo's release is not $VERSION"
    ;;

  desktop-entry)
    need desktop-file-validate
    desktop-file-validate "$share/applications/$APP_ID.desktop"
    ;;

  metainfo)
    need appstreamcli
    # Not even a pedantic remark.
    out=$(appstreamcli validate --pedantic --no-net --explain "$share/metainfo/$APP_ID.metainfo.xml")
    [[ $(tail -n 1 <<<"$out") == *"Validation was successful." ]] || fail "metainfo: $out"
    ;;

  licence)
    # GPL-3.0-or-later everywhere it is named, and no address on a domain the project lacks.
    cmp -s "$SOURCE_DIR/COPYING" /usr/share/common-licenses/GPL-3 ||
      fail "COPYING is not the text of the GNU GPL version 3"
    copyright=$share/doc/morva/copyright
    head -n 1 "$copyright" | grep -qx \
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
      fail "the copyright file is not machine-readable"
    grep -qx "License: GPL-3+" "$copyright" || fail "the copyright file names no GPL-3+"
    grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "no pointer to the licence text"
    metainfo=$share/metainfo/$APP_ID.metainfo.xml
    grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
      fail "the metainfo's project licence"
    grep -q "<metadata_license>CC0-1.0</metadata_license>" "$metainfo" ||
      fail "the metainfo's metadata licence"
    # Unset, the home page and the screenshot are left out, and the maintainer's address is
    # on a domain reserved for examples.
    ! grep -rIl 'morva\.org' "$ROOT" || fail "files name morva.org"
    ! grep -q '<url\|<screenshot' "$metainfo" || fail "the metainfo names a home page or a picture"
    ! grep -q '^Source:' "$copyright" || fail "the copyright file names a home page"
    [[ $(zcat "$share/doc/morva/changelog.gz" | grep '^ -- ') =~ @[a-z.-]*\.(example|invalid|test)\> ]] ||
      fail "the changelog's maintainer is not on a reserved domain"
    # Set at configure time, they are there.
    cmake -S "$SOURCE_DIR" -B "$scratch/configured" -G Ninja -DMORVA_BUILD_TESTS=OFF \
      -DMORVA_BUILD_BENCH=OFF -DMORVA_LTO=OFF -DMORVA_HOMEPAGE=https://morva.example/ \
      -DMORVA_SCREENSHOT_URL=https://morva.example/pictures/ >/dev/null ||
      fail "configuring with a home page failed"
    configured=$scratch/configured/data/$APP_ID.metainfo.xml
    grep -q '<url type="homepage">https://morva.example/</url>' "$configured" ||
      fail "the home page set is not in the metainfo"
    grep -q '<image>https://morva.example/pictures/window.png</image>' "$configured" ||
      fail "the screenshot set is not in the metainfo"
    grep -qx 'Source: https://morva.example/' "$scratch/configured/data/copyright" ||
      fail "the home page set is not in the copyright file"
    if command -v appstreamcli >/dev/null; then
      out=$(appstreamcli validate --pedantic --no-net "$configured")
      [[ $(tail -n 1 <<<"$out") == *"Validation was successful." ]] || fail "metainfo: $out"
    fi
    ;;

  hardening)
    # Both programs as Debian would build them. The window calls no library function that
    # fortification guards with a size it cannot prove (hardening-check sees only unguarded
    # ones), so for it the compile lines show that fortification was asked for.
    need hardening-check
    [[ $HARDENED == ON ]] || { echo "SKIP: a build without hardening (sanitizers, Debug)" >&2; exit 77; }
    hardening-check "$ROOT$PREFIX/bin/morva-cli"
    hardening-check --nofortify "$ROOT$PREFIX/bin/morva"
    grep -q '"command": .*-D_FORTIFY_SOURCE=2.*src/ui/' "$BUILD_DIR/compile_commands.json" ||
      fail "the window is not compiled with -D_FORTIFY_SOURCE=2"
    ;;

  examples)
    # Every example of every command's help, run from a folder of its own with the installed
    # programs first on PATH: none fails for want of a file or on its command line.
    PATH=$ROOT$PREFIX/bin:$PATH
    commands=$(morva-cli --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
    [[ -n $commands ]] || fail "no commands in the help"
    mkdir -p "$scratch/anywhere"
    for command in $commands; do
      # One example a line, its continued lines (ending in " \\") joined.
      examples=$(morva-cli "$command" --help | sed -n '/^Examples:/,/^$/s/^  //p' |
        sed -e ':a' -e '/\\$/N; s/\\\n *//; ta')
      while IFS= read -r example; do
        [[ -n $example ]] || continue
        status=0
        (cd "$scratch/anywhere" && bash -o pipefail -c "$example" >/dev/null 2>"$scratch/err") ||
          status=$?
        [[ $status -le 1 ]] || fail "'$example' exits with $status: $(cat "$scratch/err")"
        ! grep -q "cannot read" "$scratch/err" || fail "'$example': $(cat "$scratch/err")"
      done <<<"$examples"
    done
    # The manual pages name the folder of the samples in FILES.
    for page in morva morva-cli; do
      zcat "$share/man/man1/$page.1.gz" | sed -n '/^\.SH FILES/,/^\.SH/p' |
        grep -q 'share/morva/samples' || fail "$page(1) names no samples in FILES"
    done
    ;;

  window-class)
    # A dock matches the window to its launcher when the entry's StartupWMClass is the
    # window's X11 class: the installed window, on an X server.
    need xprop
    [[ -n ${DISPLAY:-} ]] || { echo "SKIP: no X server (DISPLAY)" >&2; exit 77; }
    wanted=$(sed -n 's/^StartupWMClass=//p' "$share/applications/$APP_ID.desktop")
    [[ -n $wanted ]] || fail "the desktop entry has no StartupWMClass"
    QT_QPA_PLATFORM=xcb "$ROOT$PREFIX/bin/morva" >/dev/null 2>&1 &
    pid=$!
    class=
    for _ in $(seq 100); do
      for window in $(xdotool search --pid "$pid" 2>/dev/null); do
        class=$(xprop -id "$window" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS([A-Z_]*) = //p')
        [[ -n $class ]] && break 2
      done
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ -n $class ]] || fail "the window never showed"
    # WM_CLASS is the instance and then the class, each quoted.
    [[ $class == *", \"$wanted\"" ]] || fail "the window's class is $class, not \"$wanted\""
    ;;

  file-type)
    # What a desktop does with a puzzle file once MORVA is installed, with the installed
    # share folder first on XDG_DATA_DIRS and a home of its own.
    need xdg-mime
    need update-mime-database
    need update-desktop-database
    cp -r "$share" "$scratch/share"
    update-mime-database "$scratch/share/mime"
    update-desktop-database "$scratch/share/applications"
    mkdir -p "$scratch/home"
    run_xdg_mime() {
      env -i PATH="$PATH" HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" \
        XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_DIRS="$scratch/share:/usr/share" \
        ${desktop:+XDG_CURRENT_DESKTOP=$desktop} xdg-mime "$@"
    }
    desktops=("")  # the generic desktop: the shared-mime-info database, read by mimetype
    command -v gio >/dev/null && desktops+=(GNOME)  # GLib's reading of the same database
    for desktop in "${desktops[@]}"; do
      # The save dialog's extension is "Sudoku": the name matches in any case.
      for name in puzzle.sudoku PUZZLE.SUDOKU puzzle.Sudoku; do
        cp "$SOURCE_DIR/samples/sample.sudoku" "$scratch/$name"
        type=$(run_xdg_mime query filetype "$scratch/$name")
        [[ $type == "$MIME_TYPE" ]] ||
          fail "${desktop:-generic} desktop: $name is '$type', not '$MIME_TYPE'"
      done
      default=$(run_xdg_mime query default "$MIME_TYPE")
      [[ $default == "$APP_ID.desktop" ]] ||
        fail "${desktop:-generic} desktop: $MIME_TYPE opens with '$default'"
    done
    ;;

  completion)
    # bash completes the installed morva-cli's commands, their options and file names.
    PATH=$ROOT$PREFIX/bin:$PATH
    complete_line() {
      bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _morva_cli
               printf "%s\n" "${COMPREPLY[@]}"' complete "$share/bash-completion/completions/morva-cli" "$@"
    }
    touch "$scratch/puzzle.sudoku"
    while IFS='|' read -r words expected; do
      read -ra line <<<"$words"
      [[ $words == *' ' ]] && line+=("")
      got=$(cd "$scratch" && complete_line "${line[@]}" | LC_ALL=C sort | paste -sd' ')
      has_all "$got" "$expected" || fail "'$words' completes to '$got', not '$expected'"
    done <<'TABLE'
morva-cli s|solve step
morva-cli b|batch
morva-cli --v|--version
morva-cli solve --j|--json
morva-cli solve --h|--help --history
morva-cli step pu|puzzle.sudoku
morva-cli h|help
morva-cli help ba|batch
morva-cli generate --level h|hard
morva-cli generate --level |advanced beyond easy expert hard medium
morva-cli generate --level=e|--level=easy --level=expert
morva-cli generate --level = e|easy expert
morva-cli generate --symmetry r|rotational
morva-cli generate --count 3 --symmetry |mirror none rotational
morva-cli solve --techniques a|advanced
TABLE

    # zsh and fish offer the same, read from the same help: zsh's function with compadd
    # standing in for the completion system, fish's own completion of a command line.
    if command -v zsh >/dev/null; then
      zsh_complete() {
        zsh -c 'compadd() { [[ $1 == -a ]] && print -l -- ${(P)2} }; compset() { return 0 }
                _files() { print -- "<files>" }; words=("${@:2}"); CURRENT=$(($# - 1))
                source "$1"' complete "$share/zsh/vendor-completions/_morva-cli" "$@"
      }
      while IFS='|' read -r words expected; do
        read -ra line <<<"$words"
        [[ $words == *' ' ]] && line+=("")
        got=$(zsh_complete "${line[@]}" | LC_ALL=C sort | paste -sd' ')
        has_all "$got" "$expected" || fail "zsh: '$words' completes to '$got', not '$expected'"
      done <<'TABLE'
morva-cli |batch generate help lesson rate solve step
morva-cli solve --|--history --json
morva-cli generate --level |advanced beyond easy expert hard medium
morva-cli generate --symmetry=|mirror none rotational
morva-cli step pu|<files>
TABLE
    fi
    if command -v fish >/dev/null; then
      while IFS='|' read -r words expected; do
        got=$(cd "$scratch" && fish -c "source '$share/fish/vendor_completions.d/morva-cli.fish'
                complete -C '$words'" | cut -f1 | LC_ALL=C sort | paste -sd' ')
        has_all "$got" "$expected" || fail "fish: '$words' completes to '$got', not '$expected'"
      done <<'TABLE'
morva-cli |batch generate help lesson rate solve step
morva-cli solve --j|--json
morva-cli generate --level h|hard
morva-cli generate --level=e|--level=easy --level=expert
morva-cli generate --symmetry |mirror none rotational
morva-cli step pu|puzzle.sudoku
TABLE
    fi
    ;;

  package)
    # The .deb holds what the install holds, at the version set in CMake, and its
    # dependencies were found from the binaries.
    need cpack
    need dpkg-deb
    need dpkg-shlibdeps
    cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$scratch" >/dev/null
    deb=$(echo "$scratch"/*.deb)
    [[ -f $deb ]] || fail "no package"
    diff -u <(list_files "$ROOT$PREFIX" | sed "s|^|${PREFIX#/}/|") \
      <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort) ||
      fail "the package's files differ from the install"
    [[ $(dpkg-deb -f "$deb" Version) == "$VERSION" ]] || fail "package version"
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libqt6widgets6* && $depends == *libc6* ]] || fail "Depends: $depends"
    # lintian finds nothing, to its informational tags; what it would wrongly take for a
    # fault is overridden with the reason (data/lintian/morva). A build without hardening
    # (sanitizers, Debug) is never the one shipped: its hardening tags are shown, not failed.
    if command -v lintian >/dev/null; then
      fail_on=error,warning,info
      [[ $HARDENED == ON ]] || fail_on=error,warning
      lintian --display-info --fail-on "$fail_on" "$deb"
    fi
    ;;

  manual)
    # The manual pages read on an 80-column terminal and pass mandoc's checks.
    need man
    need mandoc
    for page in morva morva-cli; do
      file=$share/man/man1/$page.1.gz
      lint=$(zcat "$file" | mandoc -Tlint 2>&1) || true
      [[ -z $lint ]] || fail "mandoc -Tlint $page.1: $lint"
      wide=$(MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$file" 2>&1 | col -b | awk 'length > 80')
      [[ -z $wide ]] || fail "$page(1) has lines over 80 columns: $wide"
    done
    ;;

  *) fail "no check '$1'" ;;
esac
