#!/bin/sh
# Interstitial pacing through the real binary: the built-in player clears three stages while the remote
# document sets the interstitial interval to 0, so each of the two stage changes shows an interstitial.
# Afterwards save.db holds intCnt = 2 (enciphered), the analytics table holds "Int_Impression" twice with
# Int_Impression001 and Int_Impression002, and every ad_impression row carries the seven revenue
# parameters.
#
# The stages are three copies of the flow fixture (a straight drag into the goal), so the check is about
# pacing, not about how hard the game's own stages are.
#
# Usage: pacing_autoplay3.sh PINROPE_BINARY BUILD_CONTENT_DIR SOURCE_DIR
# Exit 0 pass, 1 fail.

set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
content=$(cd "$2" && pwd) || exit 1
source=$(cd "$3" && pwd) || exit 1

fail() {
    echo "pacing_autoplay3: FAIL: $*" >&2
    exit 1
}

command -v python3 >/dev/null 2>&1 || fail "python3 is needed to read save.db"
[ -x "$bin" ] || fail "$bin is not an executable"
fixture="$source/tests/fixtures/flow/basic.json"
[ -f "$fixture" ] || fail "$fixture is missing"

work=$(mktemp -d) || fail "cannot create a temp folder"
trap 'rm -rf "$work"' EXIT

# The build's content with only the three fixture stages.
mkdir -p "$work/content/stages"
for shared in scenes sprites fonts remote audio settings.json; do
    cp -r "$content/$shared" "$work/content/$shared"  # a copy: content may not lead outside its folder
done
for n in 01 02 03; do cp "$fixture" "$work/content/stages/$n.json"; done

printf '{ "show_ads_ab_test_timer_available": 0 }\n' > "$work/remote.json"
printf '{ "remoteConfig": { "source": "%s" } }\n' "$work/remote.json" > "$work/settings.json"

timeout 300 "$bin" --headless --data-dir "$work/data" --content "$work/content" --settings "$work/settings.json" \
    --fixed-dt 0.0166667 --autoplay --stages 3 > "$work/run.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the run exited with $status: $(tail -n 5 "$work/run.log")"
grep -qx "autoplay: 3 cleared, 0 failed" "$work/run.log" || fail "the player's verdict: $(grep '^autoplay:' "$work/run.log")"

value=$("$source/scripts/save-progress" "$work/data/save.db" "$content/settings.json" intCnt)
[ "$value" = 2 ] || fail "intCnt deciphers to '$value', expected 2"

python3 - "$work/data/save.db" <<'EOF' || fail "save.db does not show the paced interstitials (see above)"
import json, sqlite3, sys

db = sqlite3.connect(sys.argv[1])

names = [n for (n,) in db.execute("SELECT name FROM analytics WHERE name LIKE 'Int_Impression%' ORDER BY id")]
expected = ["Int_Impression", "Int_Impression001", "Int_Impression", "Int_Impression002"]
if names != expected:
    sys.exit("interstitial events %r, expected %r" % (names, expected))

keys = ["ad_platform", "ad_source", "ad_unit_name", "ad_placement", "ad_format", "value", "currency"]
impressions = [json.loads(p) for (p,) in db.execute("SELECT params FROM analytics WHERE name = 'ad_impression'")]
for params in impressions:
    if sorted(params) != sorted(keys) or params["currency"] != "USD" or not all(isinstance(v, str) for v in params.values()):
        sys.exit("an ad_impression row has %r" % params)
# An interstitial is reported when it opens (placement and format empty) and when its show succeeds.
shown = [p for p in impressions if p["ad_unit_name"] == "interstitial" and p["ad_placement"] == "InterstitialAd"]
if len(shown) != 2 or any(p["ad_format"] != "interstitial" for p in shown):
    sys.exit("interstitial impressions %r, expected two with placement InterstitialAd" % shown)
EOF

echo "pacing_autoplay3: ok (3 stages, 2 interstitials, intCnt 2, impression rows complete)"
