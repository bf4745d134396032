#!/usr/bin/env bash
# Prints, one to a line, what a shell's completion offers for a command line that ends where Tab
# is pressed, from the completion scripts in FOLDER (or, with FOLDER "installed", from where the
# shell finds its packages' completions):
#   tests/complete_words.sh bash|zsh|fish FOLDER 'quorrel-convert t2s --enc'
# Each shell starts without the user's settings. File names are completed in the current folder.
set -euo pipefail
shell=$1
folder=$2
line=$3

case $shell in
  bash)
    # Installed, the script is found as bash-completion finds it, by the command's name.
    load='source "$FOLDER/quorrel-convert.bash"'
    [ "$folder" = installed ] &&
      load='source /usr/share/bash-completion/bash_completion && __load_completion quorrel-convert'
    # COMP_WORDS as bash's readline splits them: at spaces, and around '=' (COMP_WORDBREAKS).
    LINE=$line FOLDER=$folder LOAD=$load bash --norc --noprofile -c '
      eval "$LOAD"
      words=()
      rest=$LINE
      word=""
      while [ -n "$rest" ]; do
        c=${rest:0:1}
        rest=${rest:1}
        case $c in
          " ") [ -n "$word" ] && words+=("$word"); word="" ;;
          "=") [ -n "$word" ] && words+=("$word"); words+=("="); word="" ;;
          *) word+=$c ;;
        esac
      done
      words+=("$word")
      COMP_WORDS=("${words[@]}")
      COMP_CWORD=$((${#words[@]} - 1))
      COMP_LINE=$LINE
      COMP_POINT=${#LINE}
      function=$(complete -p quorrel-convert | sed -n "s/.*-F \([^ ]*\) .*/\1/p")
      "$function" quorrel-convert "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}"
      [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"'
    ;;
  fish)
    if [ "$folder" = installed ]; then
      # Without --no-config: with it, fish looks in no folder for completions.
      LINE=$line fish -c 'complete -C "$LINE"'
    else
      LINE=$line SCRIPT=$folder/quorrel-convert.fish fish --no-config -c \
        'source "$SCRIPT"; complete -C "$LINE"'
    fi | cut -f 1
    ;;
  zsh)
    # Completion only runs inside the line editor: an interactive zsh in a pseudo-terminal
    # (zpty) is given the line and a key bound to complete-word, and compadd, wrapped, prints
    # every match it is handed. The markers are spelled apart in the source, so that the
    # terminal's echo of that source never matches them.
    # Installed, the script is found in zsh's own fpath.
    first=$folder
    [ "$folder" = installed ] && first=""
    LINE=$line FIRST=$first zsh -f -c "$(cat <<'ZSH'
zmodload zsh/zpty zsh/datetime
zpty complete zsh -f -i
zpty -w complete 'PROMPT=; RPROMPT=; unsetopt zle_bracketed_paste'
[[ -n $FIRST ]] && zpty -w complete "fpath=(${(q)FIRST} \$fpath)"
zpty -w complete 'autoload -Uz compinit; compinit -u -D'
zpty -w complete 'compadd() {
  if (( ${@[(I)-[OAD]]} )); then builtin compadd "$@"; return; fi
  local -a found; builtin compadd -O found "$@"
  (( ${#found} )) && print -rl -- "<fo""und>"${(Q)^found}
  builtin compadd "$@"
}'
zpty -w complete 'tab() { zle complete-word; print -r -- "<fi""nished>"; zle send-break }'
zpty -w complete 'zle -N tab; bindkey "^T" tab'
zpty -w -n complete "$LINE"$'\x14'
output=''
deadline=$((EPOCHREALTIME + 30))
while (( EPOCHREALTIME < deadline )) && [[ $output != *'<finished>'* ]]; do
  if zpty -r -t complete chunk; then output+=$chunk; else sleep 0.02; fi
done
zpty -d complete
[[ $output == *'<finished>'* ]] || { print -u2 "zsh completed nothing in 30 s"; exit 1; }
print -r -- "${output//$'\r'}" | sed -n 's/^.*<found>//p' | sort -u
ZSH
)"
    ;;
  *)
    echo "usage: tests/complete_words.sh bash|zsh|fish FOLDER LINE" >&2
    exit 2
    ;;
esac
