#!/usr/bin/env bash
# run_languages.sh BUILD-DIR: the real program in English (LANG=C) and in German
# (LANG=de_DE.UTF-8) on a private X server with its own session and accessibility bus: the
# texts of its main window and of the four pages of its settings sheet are read over
# AT-SPI (shown_texts.py), its --help is taken in both languages, and check_texts.py holds
# them against the German translation file. Qt takes the language from the variables
# themselves, so the test needs no generated de_DE locale.
set -euo pipefail
BUILD=$1
SCENARIO=languages
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

. "$ROOT/scripts/lib/session.sh"
. "$ROOT/tests/support/program_session.sh"
on_private_buses "$0" "$@"
trap session_cleanup EXIT
accessible_session_begin "$BUILD"

# session_begin chose English for the scripted runs; each run here names its own language.
unset LC_ALL
for lang in C de_DE.UTF-8; do
  export LANG=$lang
  "$BUILD/tarvik" --help >"$SESSION_DIR/help-$lang" || fail "--help under LANG=$lang failed"
  start_app APP
  "$PY" "$ROOT/tests/i18n/shown_texts.py" "$APP" "$SESSION_DIR/shown-$lang" ||
    fail "could not read the windows under LANG=$lang"
  kill -TERM "$APP"
  rc=0
  wait "$APP" || rc=$?
  [ "$rc" -eq 0 ] || fail "the program under LANG=$lang ended with status $rc"
done
"$PY" "$ROOT/tests/i18n/check_texts.py" "$ROOT/translations/tarvik_de.ts" \
  "$SESSION_DIR/shown-C" "$SESSION_DIR/shown-de_DE.UTF-8" "$SESSION_DIR/help-C" "$SESSION_DIR/help-de_DE.UTF-8" ||
  fail "the texts shown do not match the translation (above)"

# LANGUAGE comes first and lists the user's languages in order: English before German
# means English, although only German has a translation; alone it works under C.UTF-8 too.
description="Switches the SSTV filter of a KAM"
LANG=de_DE.UTF-8 LANGUAGE=en:de "$BUILD/tarvik" --help | grep -qF "$description" ||
  fail "LANGUAGE=en:de did not give English"
LANG=C.UTF-8 LANGUAGE=de "$BUILD/tarvik" --help | grep -qF "Schaltet den SSTV-Filter" ||
  fail "LANGUAGE=de did not give German"
LANG=C LC_MESSAGES=de_DE.UTF-8 "$BUILD/tarvik" --help | grep -qF "Schaltet den SSTV-Filter" ||
  fail "LC_MESSAGES=de_DE.UTF-8 did not give German"
echo "languages passed"
