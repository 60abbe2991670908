# bash completion for morva-cli. The commands and options are read from the program's own
# --help when asked for, so that the completion always agrees with the program installed.

# The command names: the indented first words of the help's (sub)commands section.
_morva_cli_commands() {
  "$1" --help 2>/dev/null | awk '
    /^[A-Za-z ]*[Cc]ommands:/ { inside = 1; next }
    inside && /^  +[a-z][a-z0-9-]*( |$)/ { print $1; next }
    inside && !/^ / { inside = 0 }'
}

# The options of a command (or of the program): every -x and --long word at the start of an
# option line, split at commas.
_morva_cli_options() {
  local program=$1
  shift
  "$program" "$@" --help 2>/dev/null | awk '
    /^ +-/ {
      gsub(/,/, " ")
      for (i = 1; i <= NF; i++) {
        if ($i !~ /^-/) break
        sub(/=.*/, "", $i)
        print $i
      }
    }'
}

_morva_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local program=${COMP_WORDS[0]}
  local command="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      -*) ;;
      *) command=${COMP_WORDS[i]}; break ;;
    esac
  done

  if [[ -z $command ]]; then
    if [[ $cur == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$(_morva_cli_options "$program")" -- "$cur")
    else
      mapfile -t COMPREPLY < <(compgen -W "$(_morva_cli_commands "$program")" -- "$cur")
    fi
    return
  fi
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_morva_cli_options "$program" "$command")" -- "$cur")
    return
  fi
  # Anything else is a puzzle file (or a set of them, or a folder on the way to one).
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _morva_cli morva-cli
