# bash completion for morva-cli. The commands, options and option values are read from the
# program's own --help when asked for, so that the completion always agrees with the program
# installed (the zsh and fish completions read the same help).

# The command names: the indented first words of the help's (sub)commands section, and help.
_morva_cli_commands() {
  echo help
  "$1" --help 2>/dev/null | awk '
    /^[A-Za-z ]*[Cc]ommands:/ { inside = 1; next }
    inside && /^  +[a-z][a-z0-9-]*( |$)/ { print $1; next }
    inside && !/^ / { inside = 0 }'
}

# The options of a command (or of the program): every -x and --long word at the start of an
# option line ("  -o, --output" or "      --json"; deeper lines go on with a help text),
# split at commas.
_morva_cli_options() {
  local program=$1
  shift
  "$program" "$@" --help 2>/dev/null | awk '
    /^(  -|      --)/ {
      gsub(/,/, " ")
      for (i = 1; i <= NF; i++) {
        if ($i !~ /^-/) break
        sub(/=.*/, "", $i)
        print $i
      }
    }'
}

# The values an option of a command takes: the list under its line that starts
# "PLACEHOLDER is one of:", down to the next option.
_morva_cli_values() {
  "$1" "$2" --help 2>/dev/null | awk -v wanted="$3" '
    /^(  -|      --)/ {
      listing = 0
      line = $0
      gsub(/,/, " ", line)
      split(line, word, " ")
      option = ""
      for (i = 1; word[i] ~ /^-/; i++) if (word[i] == wanted) option = wanted
      next
    }
    /^$/ { listing = 0; option = "" }
    option != "" && / is one of:/ { listing = 1; sub(/.* is one of:/, "") }
    listing { gsub(/,/, " "); for (i = 1; i <= NF; i++) print $i }'
}

_morva_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]:-}
  local program=${COMP_WORDS[0]}
  local command="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      -* | =) ;;
      *) [[ ${COMP_WORDS[i - 1]} == = ]] || { command=${COMP_WORDS[i]}; break; } ;;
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
  if [[ $command == help ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_morva_cli_commands "$program")" -- "$cur")
    return
  fi

  # An option's value: "--level h", "--level=h" in one word, or split at '=' as bash splits
  # words by default ("--level" "=" "h").
  local option="" value=$cur prefix=""
  if [[ $cur == --*=* ]]; then
    option=${cur%%=*} value=${cur#*=} prefix=$option=
  elif [[ $cur == = ]]; then
    option=$prev value=""
  elif [[ $prev == = ]]; then
    option=${COMP_WORDS[COMP_CWORD - 2]:-}
  elif [[ $prev == -* ]]; then
    option=$prev
  fi
  if [[ -n $option ]]; then
    local values
    values=$(_morva_cli_values "$program" "$command" "$option")
    if [[ -n $values ]]; then
      mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "$values" -- "$value")
      return
    fi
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
