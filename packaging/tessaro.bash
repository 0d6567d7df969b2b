# bash completion for tessaro: options, commands, and the running program's
# profile names for "profile switch" and "export profile".

_tessaro_profiles() {
  # Only when a program runs: completing must not start one.
  local socket=${XDG_RUNTIME_DIR:-/tmp/tessaro-$(id -u)}/Tessaro.socket
  [ -S "$socket" ] || return 0
  tessaro profile list 2>/dev/null | cut -c3-
}

_tessaro() {
  local cur words cword
  _init_completion || return

  # Skip the options before the command.
  local i=1
  while [ "$i" -lt "$cword" ] && [[ ${words[i]} == -* ]]; do i=$((i + 1)); done
  local position=$((cword - i))
  local first=${words[i]} second=${words[i + 1]}

  case $position in
    0)
      if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--simulate --hidden --help --version' -- "$cur")
      else
        mapfile -t COMPREPLY < <(compgen -W 'profile light export import status language' -- "$cur")
      fi
      return ;;
    1)
      case $first in
        profile) mapfile -t COMPREPLY < <(compgen -W 'list switch' -- "$cur") ;;
        light) mapfile -t COMPREPLY < <(compgen -W 'mode' -- "$cur") ;;
        export | import) mapfile -t COMPREPLY < <(compgen -W 'profile' -- "$cur") ;;
        language) mapfile -t COMPREPLY < <(compgen -W 'zh en pt 2052 1033 1046' -- "$cur") ;;
      esac
      return ;;
  esac

  case "$first $second $position" in
    "profile switch 2" | "export profile 2")
      local IFS=$'\n'
      mapfile -t COMPREPLY < <(compgen -W "$(_tessaro_profiles)" -- "$cur")
      # Names with spaces stay one word.
      local k
      for k in "${!COMPREPLY[@]}"; do COMPREPLY[k]=$(printf '%q' "${COMPREPLY[k]}"); done ;;
    "export profile 3" | "import profile 2")
      _filedir ;;
  esac
} && complete -F _tessaro tessaro
