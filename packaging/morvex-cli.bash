# bash completion for morvex-cli: commands, their options, folders, and the names of the
# stored jobs after --job.

# The stored job names of the morvex-cli in $1, each ended by NUL: read with -z, so that a
# name with spaces, tabs or line breaks stays whole.
_morvex_cli_job_names() {
    local -a fields
    mapfile -d '' fields < <("$1" jobs -z 2> /dev/null)
    local i
    for ((i = 1; i < ${#fields[@]}; i += 4)); do
        printf '%s\0' "${fields[i]}"
    done
}

_morvex_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        mapfile -t COMPREPLY < <(compgen -W 'check backup jobs list match schedule options --help --version' -- "$cur")
        return
    fi

    case $prev in
        --job)
            local name
            while IFS= read -r -d '' name; do
                [[ $name == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
            done < <(_morvex_cli_job_names "$program")
            return
            ;;
        --exceptions)
            compopt -o filenames 2> /dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return
            ;;
        --daily | --keep-versions)
            return
            ;;
    esac

    local options folders=
    case ${COMP_WORDS[1]} in
        check) options='--job --exceptions --no-exceptions --gentle --new-target --contents -z --null --' folders=1 ;;
        backup) options='--job --exceptions --no-exceptions --gentle --new-target --verify --keep-versions --scheduled -z --null --' folders=1 ;;
        list) options='--exceptions --no-exceptions -z --null --' folders=1 ;;
        jobs) options='--long -z --null' ;;
        match) options='-z --null --' ;;
        schedule) options='--job --daily --remove --list -z --null' ;;
        options) options='--job --verify --no-verify --keep-versions -z --null' ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    elif [[ $folders ]]; then
        compopt -o filenames 2> /dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    fi
}

complete -F _morvex_cli morvex-cli
