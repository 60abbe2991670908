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
    [[ $("$ROOT$PREFIX/bin/morva-cli" --version) == "morva-cli $VERSION" ]] ||
      fail "morva-cli --version"
    [[ $(env -u DISPLAY -u WAYLAND_DISPLAY "$ROOT$PREFIX/bin/morva" --version) == "morva $VERSION" ]] ||
      fail "morva --version"
    grep -q "<release version=\"$VERSION\"" "$share/metainfo/$APP_ID.metainfo.xml" ||
      fail "the metainfo's release is not $VERSION"
    ;;

  desktop-entry)
    need desktop-file-validate
    desktop-file-validate "$share/applications/$APP_ID.desktop"
    ;;

  metainfo)
    need appstreamcli
    appstreamcli validate --no-net --explain "$share/metainfo/$APP_ID.metainfo.xml"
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
      [[ " $got " == *" $expected "* ]] || fail "'$words' completes to '$got', not '$expected'"
    done <<'TABLE'
morva-cli s|solve step
morva-cli b|batch
morva-cli --v|--version
morva-cli solve --j|--json
morva-cli solve --h|--help --history
morva-cli step pu|puzzle.sudoku
TABLE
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
    if command -v lintian >/dev/null; then
      lintian --fail-on error,warning "$deb"
    fi
    ;;

  *) fail "no check '$1'" ;;
esac
