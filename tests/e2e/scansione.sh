#!/usr/bin/env bash
# A scan of a printed form at 600 dpi (A4, 4960 x 7016 pixels), on an Italian
# desktop with a window manager (openbox), at 100 % and at 150 %: imported with
# "Importa modulo grafico...", its coloured marks on the screen at their page
# positions, its name saved on line 2 and the picture found again, marks and
# all, at the next opening. The program's peak memory with the scan shown is
# printed.
# Usage: scansione.sh <velarix binary> <artefacts folder>. Exit 77: skipped.
binario=${1:?path of the velarix binary}
artefatti=${2:?folder for the screenshots}
source "$(dirname "$0")/comune.sh"
source "$(dirname "$0")/openbox.sh"
inizio_suite=$(ora_ms)
inizia_desktop

printf 'DejaVu Sans\r12\r' >"$tmp/config/Velarix pref"
# The marks, 40 page pixels square, clear of the section lines (100, 200 and
# 350) and of the field: the corner of each and its colour.
segni=("20 20 #E00000" "300 230 #00A000" "500 540 #0000E0")
disegno=()
for s in "${segni[@]}"; do
  read -r x y c <<<"$s"
  disegno+=(-fill "$c" -draw "rectangle $x,$y $((x + 39)),$((y + 39))")
done
convert -size 4960x7016 xc:white "${disegno[@]}" -depth 8 "png24:$tmp/programma/scansione.png" ||
  fail "no scan made"
file="$tmp/programma/FIp.txt"
intestazione() { printf '<FCS><F><1.0.4><27-04-2017>\r%s\r\r100\r200\r350\r' "$1"; }
campo() { riga_campo '' 63 '' 80 300 150 20 'DejaVu Sans' 14 '' '' '' 0 0 0 0 0; }

# The colour of the screen at the middle of page pixel ($1, $2), as #RRGGBB.
# The window is a whole number of page pixels high, the page's 612 below the
# menu bar; the page starts on the device row nearest the menu bar's end.
colore_a() {
  local X Y WIDTH HEIGHT px py
  geometria "$principale"
  read -r px py < <(awk -v x="$1" -v y="$2" -v s="$scala" -v h="$HEIGHT" \
    'BEGIN { m = int(h / s + 0.5) - 612; b = int(m * s + 0.5)
             printf "%d %d", (x + 0.5) * s, b + (y + 0.5) * s }')
  import -window "$principale" -crop "1x1+$px+$py" +repage -depth 8 txt:- 2>/dev/null |
    grep -o '#[0-9A-F]\{6\}' | head -n 1
}
# Whether every mark is on the screen at its page position: its first and last
# page pixels in its colour, the page pixels just outside it white; within 5 s.
segni_sulla_pagina() {
  local _ s x y c sbagliati
  for _ in $(seq 25); do
    sbagliati=()
    for s in "${segni[@]}"; do
      read -r x y c <<<"$s"
      for punto in "$x $y $c" "$((x + 39)) $((y + 39)) $c" "$((x - 1)) $((y - 1)) #FFFFFF" \
        "$((x + 40)) $((y + 40)) #FFFFFF"; do
        read -r px py atteso <<<"$punto"
        visto=$(colore_a "$px" "$py")
        [ "$visto" = "$atteso" ] || sbagliati+=("$px,$py is $visto, not $atteso")
      done
    done
    [ ${#sbagliati[@]} -eq 0 ] && return 0
    sleep 0.2
  done
  printf '  %s\n' "${sbagliati[@]}"
  return 1
}
memoria() { awk '/^VmHWM/ {printf "%d MB", $2 / 1024}' "/proc/$prog_pid/status"; }

for scala in 1 1.5; do
  {
    intestazione ''
    campo
  } >"$file"
  apri_fattura_in_angolo
  echo "scale $scala: peak memory before the scan: $(memoria)"
  importa_modulo "$principale" "scansione.png"
  segni_sulla_pagina || fail "at $scala the imported scan's marks are not at their page positions"
  echo "scale $scala: peak memory with the scan imported: $(memoria)"
  import -window root "$artefatti/scansione-$scala.png"
  attiva "$principale"
  tasti ctrl+s ctrl+q
  attendi_uscita
  {
    intestazione 'scansione.png'
    campo
  } >"$tmp/atteso"
  cmp -s "$file" "$tmp/atteso" || fail "at $scala the scan was not saved on line 2: $(od -c "$file" | head)"

  apri_fattura_in_angolo
  segni_sulla_pagina || fail "at $scala the scan is not shown again at the next opening"
  echo "scale $scala: peak memory with the layout opened on the scan: $(memoria)"
  attiva "$principale"
  tasti ctrl+q
  attendi_uscita
done

echo "600 dpi scan run: $(($(ora_ms) - inizio_suite)) ms"
echo "PASS"
