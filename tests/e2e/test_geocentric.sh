# The view from the Earth ("w") and Venus's trail ("b") on a 1366 x 768 screen, read from
# screenshots: the Earth in the middle, the Sun one unit from her and Venus 0.72 units from
# the Sun, sidereal and synodic; eight years of trail seen from the Earth lie on the curve
# of Venus's position less the Earth's and cover it, with five inner points 72 degrees apart;
# with "w" and "b" off again nothing of either stays on the screen.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Palette colours as the screen shows them.
YELLOW=FCFC48 LIGHTBLUE=0000FC BLACK=000000 MAGENTA=A000A0
# From the Earth the world window shows 1.9 units above and below her: 767 / 3.8 pixels to
# the unit, the Earth at (682.5, 383.5) before rounding to the pixel (682, 384). From the Sun:
# 767 / 2.2 pixels to the unit, the Sun at (682, 384).
UNIT=201.84210526 CX=682.5 CY=383.5

# dump FILE: "X Y RRGGBB" for every pixel of the screenshot that is not white.
dump() {
  convert "$1" -depth 8 txt:- 2>/dev/null | awk -F'[ ,:]+' 'NR > 1 && !/#FFFFFF/ {
    match($0, /#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]/)
    print $1, $2, substr($0, RSTART + 1, 6) }'
}

# shot NAME: a screenshot, dumped; prints the dump's path.
shot() {
  screenshot "$WORK/$1.png"
  dump "$WORK/$1.png" >"$WORK/$1.txt"
  echo "$WORK/$1.txt"
}

# still_shot NAME: like shot, of a picture that stands still (in a pause), taken once two
# screenshots in a row agree, so that a slow build has taken every key sent before it.
still_shot() {
  still_screenshot "$WORK/$1.png"
  dump "$WORK/$1.png" >"$WORK/$1.txt"
  echo "$WORK/$1.txt"
}

# blob DUMP RRGGBB [TOP BOTTOM]: "X Y W H N", the mean position, the size of the box around
# and the number of the pixels of that colour between the rows TOP and BOTTOM (the texts lie
# outside rows 30 to 715); nothing if there are none.
blob() {
  awk -v c="$2" -v top="${3:-0}" -v bottom="${4:-767}" '
    $3 == c && $2 >= top && $2 <= bottom {
      n++; sx += $1; sy += $2
      if (n == 1 || $1 < x0) x0 = $1; if (n == 1 || $1 > x1) x1 = $1
      if (n == 1 || $2 < y0) y0 = $2; if (n == 1 || $2 > y1) y1 = $2
    }
    END { if (n) printf "%.2f %.2f %d %d %d\n", sx / n, sy / n, x1 - x0 + 1, y1 - y0 + 1, n }' "$1"
}

# near WHAT X Y X0 Y0 DISTANCE TOLERANCE: (X, Y) lies DISTANCE (within TOLERANCE) from (X0, Y0).
near() {
  awk -v x="$2" -v y="$3" -v a="$4" -v b="$5" -v d="$6" -v tol="$7" 'BEGIN {
    r = sqrt((x - a) ^ 2 + (y - b) ^ 2); printf "%.2f", r; exit !(r >= d - tol && r <= d + tol) }' \
    >"$WORK/distance" ||
    fail "$1 at ($2, $3) is $(cat "$WORK/distance") pixels from ($4, $5), expected $6 +- $7"
}

start_program "$WORK" no-such-file  # no questions: from the Sun, sidereal, no shadow
wait_for_focus venusbahn
wait_for_frame
s="$(shot start)"
read -r _ _ _ _ SUN_PIXELS <<<"$(blob "$s" "$YELLOW")"
[ "${SUN_PIXELS:-0}" -gt 1000 ] || fail "no Sun on the first screen"

# From the Earth, sidereal and then synodic; "p" holds the picture, a blank ends the pause.
# held FRAME: the picture held in FRAME has been drawn: sidereal, the Earth in the middle;
# synodic, the Sun on the left of the Earth. Sets s to its dump.
held() {
  s="$(still_shot "$1")"
  local x y
  if [ "$1" = sidereal ]; then
    read -r x y _ <<<"$(blob "$s" "$LIGHTBLUE")"
    [ -n "${x:-}" ] && awk -v x="$x" -v y="$y" 'BEGIN { exit !((x - 682) ^ 2 + (y - 384) ^ 2 < 1) }'
  else
    read -r x y _ <<<"$(blob "$s" "$YELLOW")"
    [ -n "${x:-}" ] && awk -v x="$x" -v y="$y" -v u="$UNIT" \
      'BEGIN { exit !((x - (682.5 - u)) ^ 2 + (y - 384) ^ 2 < 4) }'
  fi
}
keys w p
for frame in sidereal synodic; do
  wait_until 60 "$frame: no picture from the Earth held" held "$frame"
  read -r ex ey ew eh _ <<<"$(blob "$s" "$LIGHTBLUE")"
  [ "${ew:-0}x${eh:-0}" = 11x11 ] ||
    fail "$frame: the Earth is ${ew:-0}x${eh:-0} pixels, expected 11x11"
  near "$frame: the Earth" "$ex" "$ey" 682 384 0 0.01
  read -r sx sy _ _ n <<<"$(blob "$s" "$YELLOW")"
  [ "${n:-0}" = "$SUN_PIXELS" ] ||
    fail "$frame: ${n:-0} yellow pixels, expected one Sun of $SUN_PIXELS"
  near "$frame: the Sun" "$sx" "$sy" "$CX" "$CY" "$UNIT" 1
  read -r vx vy vw vh _ <<<"$(blob "$s" "$BLACK" 30 715)"
  [ "${vw:-0}x${vh:-0}" = 11x11 ] ||
    fail "$frame: Venus is ${vw:-0}x${vh:-0} pixels, expected 11x11 (and nothing else black)"
  near "$frame: Venus" "$vx" "$vy" "$sx" "$sy" "$(awk -v u="$UNIT" 'BEGIN { print 0.72 * u }')" 1.5
  pass "$frame from the Earth: the Earth in the middle, the Sun 1 and Venus 0.72 units away"
  keys space r p
done
# Synodic, the Sun stands still on the left of the Earth, at world (-1, 0).
near "the synodic Sun" "$sx" "$sy" "$(awk -v u="$UNIT" 'BEGIN { print 682.5 - u }')" 384 0 1

# Back to sidereal, the trail on, the step doubled five times to 3.2 days. The trail is ready
# when it covers the whole curve of eight years; the picture is held then, but not while Venus
# stands near a loop's inner point, which she would hide.
keys space b Right Right Right Right Right

# The curve of eight years, sampled every 0.02 days, and the trail's pixels against it: the
# most distant pixel, how many curve points have no trail pixel within 1.5 pixels although
# the screen is white there (points under Venus's disc or a help line do not count), and for
# each of the five inner points: the nearest pixel's distance from the Earth and the
# direction of the point.
analyse() {
  awk -v c="$MAGENTA" -v u="$UNIT" -v cx="$CX" -v cy="$CY" '
    function cell(x, y) { return int(x) "," int(y) }
    function det3(a, b, c, d, e, f, g, h, i) {
      return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    }
    BEGIN {
      pi = atan2(0, -1)
      for (i = 0; i < 146100; i++) {
        t = i * 0.02; v = 13 * pi / 1461 * t + pi; e = 2 * pi / 365.25 * t
        px[i] = cx + u * (0.72 * cos(v) - cos(e)); py[i] = cy - u * (0.72 * sin(v) - sin(e))
        k = cell(px[i], py[i]); bucket[k] = bucket[k] " " i
      }
    }
    { shown[$1 "," $2] = $3 }
    $3 == c { mx[++m] = $1; my[m] = $2 }
    END {
      worst = 0
      for (j = 1; j <= m; j++) {
        best = 99
        for (dx = -2; dx <= 2; dx++) for (dy = -2; dy <= 2; dy++) {
          n = split(bucket[cell(mx[j] + dx, my[j] + dy)], list, " ")
          for (l = 1; l <= n; l++) {
            d = sqrt((px[list[l]] - mx[j]) ^ 2 + (py[list[l]] - my[j]) ^ 2); if (d < best) best = d
          }
        }
        if (best > worst) worst = best
      }
      uncovered = 0
      for (i = 0; i < 146100; i++) {
        covered = 0
        for (x = int(px[i]) - 1; x <= int(px[i]) + 2 && !covered; x++)
          for (y = int(py[i]) - 1; y <= int(py[i]) + 2 && !covered; y++)
            if (shown[x "," y] == c && (x - px[i]) ^ 2 + (y - py[i]) ^ 2 <= 2.25) covered = 1
        # Under Venus, the Earth or a text: something else is drawn over the trail there.
        x = int(px[i] + 0.5); y = int(py[i] + 0.5)
        if (!covered && shown[x "," y] == "" && py[i] < 715) uncovered++
      }
      printf "%d %.3f %d", m, worst, uncovered
      for (j = 1; j <= m; j++) {
        deg[j] = atan2(cy - my[j], mx[j] - cx) * 180 / pi; if (deg[j] < 0) deg[j] += 360
        r[j] = sqrt((mx[j] - cx) ^ 2 + (my[j] - cy) ^ 2)
      }
      for (a = 36; a < 360; a += 72) {
        rmin = 99
        for (j = 1; j <= m; j++) if (deg[j] > a - 25 && deg[j] < a + 25 && r[j] < rmin) rmin = r[j]
        # The inner arc, symmetric about the inner point: the distance as a parabola in the
        # direction, fitted to the pixels up to 10 pixels further out; its vertex is the point.
        n = s1 = s2 = s3 = s4 = t0 = t1 = t2 = 0
        for (j = 1; j <= m; j++) {
          if (deg[j] <= a - 25 || deg[j] >= a + 25 || r[j] > rmin + 10) continue
          d = deg[j] - a
          n++; s1 += d; s2 += d ^ 2; s3 += d ^ 3; s4 += d ^ 4
          t0 += r[j]; t1 += r[j] * d; t2 += r[j] * d ^ 2
        }
        det = det3(n, s1, s2, s1, s2, s3, s2, s3, s4)
        b = det3(n, t0, s2, s1, t1, s3, s2, t2, s4) / det
        c = det3(n, s1, t0, s1, s2, t1, s2, s3, t2) / det
        printf " %.3f %.3f", rmin, a - b / (2 * c)
      }
      printf "\n"
    }' "$1"
}

result=""
deadline=$((SECONDS + 600))
while [ "$SECONDS" -lt "$deadline" ]; do
  sleep 2  # the trail grows between two looks at it
  s="$(shot trail)"
  read -r pixels worst uncovered _ <<<"$(analyse "$s")"
  [ "${uncovered:-1}" = 0 ] && [ "$pixels" -gt 5000 ] || continue
  keys p
  s="$(still_shot rosette)"
  # Venus (black, away from the texts) not within 20 pixels of a loop's inner points, and
  # the held picture still covers the curve (Venus may hide a few of its points).
  read -r vx vy _ <<<"$(blob "$s" "$BLACK" 30 715)"
  if awk -v x="$vx" -v y="$vy" -v cx="$CX" -v cy="$CY" -v u="$UNIT" \
    'BEGIN { exit !(sqrt((x - cx) ^ 2 + (y - cy) ^ 2) > 0.28 * u + 20) }'; then
    result="$(analyse "$s")"
    read -r _ _ uncovered _ <<<"$result"
    [ "$uncovered" = 0 ] && break
    result=""
  fi
  keys space
done
[ -n "$result" ] || fail "the trail did not close into the curve of eight years in 600 s"
read -r pixels worst uncovered r1 a1 r2 a2 r3 a3 r4 a4 r5 a5 <<<"$result"
echo "trail: $pixels pixels, farthest $worst pixels from the curve, $uncovered points uncovered"
awk -v w="$worst" 'BEGIN { exit !(w <= 1.5) }' ||
  fail "a trail pixel lies $worst pixels from the curve of Venus less the Earth"
[ "$uncovered" = 0 ] || fail "$uncovered points of the curve have no trail pixel near them"
pass "eight years of trail lie within 1.5 pixels of the curve from the Earth and cover it"

# The inner points: 0.28 units from the Earth, in the Sun's directions at the inferior
# conjunctions (36 + 72 k degrees), each 72 degrees from the next.
echo "inner points (distance, degrees): $r1 $a1, $r2 $a2, $r3 $a3, $r4 $a4, $r5 $a5"
awk -v u="$UNIT" -v list="$r1 $a1 $r2 $a2 $r3 $a3 $r4 $a4 $r5 $a5" 'BEGIN {
  n = split(list, v, " ")
  for (k = 0; k < 5; k++) {
    r = v[2 * k + 1]; a = v[2 * k + 2]
    if (r < 0.28 * u - 1 || r > 0.28 * u + 1) {
      print "inner point " k ": " r " pixels from the Earth"; bad = 1
    }
    if (a < 36 + 72 * k - 1 || a > 36 + 72 * k + 1) {
      print "inner point " k ": at " a " degrees"; bad = 1
    }
    if (k > 0) {
      gap = a - v[2 * k]
      if (gap < 71 || gap > 73) {
        print "inner points " k - 1 " and " k ": " gap " degrees apart"; bad = 1
      }
    }
  }
  exit bad }' >"$WORK/inner" || fail "$(cat "$WORK/inner")"
pass "the five inner points lie 0.28 units from the Earth, 72 degrees apart"

# "w" and "b" off: from the Sun again, and nothing of the view from the Earth or of the trail
# stays: only the Sun, the Earth, Venus and the black texts remain on the screen.
# The Earth may pass under the help lines, which are drawn over her: then the picture is
# taken again a little later.
# Painting eight years of trail over takes a slow build (with the sanitizers) some seconds,
# in which the picture stands still: wait until no trail is left, then hold the picture.
trail_gone() {
  screenshot "$WORK/going.png"
  [ "$(count_colour "$WORK/going.png" "$MAGENTA")" = 0 ]
}
keys space w b
wait_until 300 "the trail stays on the screen after b" trail_gone
keys p
deadline=$((SECONDS + 120))
while :; do
  s="$(still_shot off)"
  read -r ex ey ew eh _ <<<"$(blob "$s" "$LIGHTBLUE")"
  [ "${ew:-0}x${eh:-0}" = 11x11 ] || [ "$SECONDS" -ge "$deadline" ] && break
  # Let the Earth move on from under the help lines, and hold the picture again.
  keys space
  wait_until 60 "the animation does not go on after a blank" screen_differs "$WORK/off.png"
  keys p
done
others="$(awk -v list="$BLACK $YELLOW $LIGHTBLUE" '
  BEGIN { split(list, k, " "); for (i in k) ok[k[i]] = 1 }
  !ok[$3] { n++ }
  END { print n + 0 }' "$s")"
[ "$others" = 0 ] || fail "$others pixels of other colours (trail, shadow) stay on the screen"
read -r sx sy _ _ n <<<"$(blob "$s" "$YELLOW")"
[ "${n:-0}" = "$SUN_PIXELS" ] || fail "${n:-0} yellow pixels, expected one Sun of $SUN_PIXELS"
near "the Sun" "$sx" "$sy" 682 384 0 0.01
[ "${ew:-0}x${eh:-0}" = 11x11 ] || fail "the Earth is ${ew:-0}x${eh:-0} pixels, expected 11x11"
near "the Earth" "$ex" "$ey" 682 384 348.6 1.5
read -r vx vy vw vh _ <<<"$(blob "$s" "$BLACK" 30 715)"
[ "${vw:-0}x${vh:-0}" = 11x11 ] ||
  fail "Venus is ${vw:-0}x${vh:-0} pixels, expected 11x11 (and nothing else black)"
near "Venus" "$vx" "$vy" 682 384 251.0 1.5
pass "w and b off: from the Sun, without a trace of the trail or of the Sun's former places"

keys ctrl+c
expect_exit 0
