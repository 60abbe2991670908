# fish completion for morva-cli, read from the program's own --help as the bash and zsh
# completions are: commands, their options, the values of options that list them
# ("LEVEL is one of: ..."), and files.

# The words of the help that a line names: commands, options, or one option's values.
function __morva_cli_help_words --argument-names program kind command option
    set -l help $program --help
    test -n "$command"; and set help $program $command --help
    $help 2>/dev/null | awk -v kind="$kind" -v wanted="$option" '
        kind == "commands" && /^[A-Za-z ]*[Cc]ommands:/ { inside = 1; next }
        kind == "commands" && inside && /^  +[a-z][a-z0-9-]*( |$)/ { print $1; next }
        kind == "commands" && inside && !/^ / { inside = 0 }
        /^(  -|      --)/ {
            listing = 0
            line = $0
            gsub(/,/, " ", line)
            n = split(line, word, " ")
            found = 0
            for (i = 1; i <= n && word[i] ~ /^-/; i++) {
                if (kind == "options") print word[i]
                if (word[i] == wanted) found = 1
            }
            next
        }
        /^$/ { listing = 0; found = 0 }
        kind == "values" && found && / is one of:/ { listing = 1; sub(/.* is one of:/, "") }
        listing { gsub(/,/, " "); for (i = 1; i <= NF; i++) print $i }'
end

# What the current word may become, from the words before it.
function __morva_cli_complete
    set -l words (commandline -opc)
    set -l cur (commandline -ct)
    set -l program $words[1]
    set -l command
    for word in $words[2..-1]
        if not string match -q -- '-*' $word
            set command $word
            break
        end
    end
    if test -z "$command"; or test "$command" = help
        if test -z "$command"; and string match -q -- '-*' $cur
            __morva_cli_help_words $program options
        else
            echo help
            __morva_cli_help_words $program commands
        end
        return
    end
    # An option's value, after the option or after "--option=".
    set -l option
    set -l prefix
    if string match -q -- '--*=*' $cur
        set option (string replace -r -- '=.*' '' $cur)
        set prefix $option=
    else if string match -q -- '-*' $words[-1]
        set option $words[-1]
    end
    if test -n "$option"
        set -l values (__morva_cli_help_words $program values $command $option)
        if test (count $values) -gt 0
            printf "$prefix%s\n" $values
            return
        end
    end
    if string match -q -- '-*' $cur
        __morva_cli_help_words $program options $command
        return
    end
    __fish_complete_path $cur
end

complete -c morva-cli -f -a '(__morva_cli_complete)'
