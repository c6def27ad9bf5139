#!/usr/bin/env python3
"""check_texts.py TS ENGLISH GERMAN HELP-ENGLISH HELP-GERMAN: checks the texts the program
showed in English (the C locale) and in German (files of shown_texts.py, one text per
line), and its --help in both, against the German translation file TS: in English exactly
the program's own English texts and nothing of the translation; in German every
translation of the windows' texts and of the help, and no English text for which a
translation exists. Exits 1 with every mismatch listed."""

import sys
import xml.etree.ElementTree as ET

# The English of the main window, the settings sheet and its four pages, as shown (an
# access key's "&" is not shown). The presets' captions are profile data, never translated.
ENGLISH = [
    "Tarvik - SSTV Filter", "Wide", "Sync", "Narrow", "Pass Band:", "Properties", "Link:",
    "Settings", "Bandwidth", "Serial Port", "Options", "About", "OK", "Cancel",
    "Switch Label", "Low Freq.", "High Freq",
    "Port:", "COM1:", "COM2:", "COM3:", "COM4:", "Device:", "Baud Rate:", "300", "600", "1200",
    "2400", "4800", "9600", "Data Bits:", "7", "8", "Parity:", "None", "Even", "Odd", "Mark",
    "Space", "Handshake:", "Xon/Xoff", "Hardware",
    "Topmost Window", "Remember last position", "On Exit Restore", "Mark (low)", "Space (high)",
    "Tarvik Version 1.0", "SSTV Filter Control for KAM",
]
# The contexts of the texts on the windows (the others belong to messages and the command line).
WINDOW_CONTEXTS = {"Dialogs", "Parity", "Handshake", "CMainDlg"}
WINDOW_TEXTS = {("CPropertySheet", "OK"), ("CPropertySheet", "Cancel")}

problems = []


def shown(text):
    """A caption as the screen shows it: "&" marks an access key, "&&" is an "&"."""
    out, i = "", 0
    while i < len(text):
        if text[i] == "&" and i + 1 < len(text):
            i += 1
        out += text[i]
        i += 1
    return out


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


def words(text):
    """Text with its line breaks and runs of blanks as single blanks: --help wraps lines."""
    return " ".join(text.split())


def check_help(messages, help_english, help_german):
    described = 0
    for context, source, translation in messages:
        # A fragment (" and ") is part of a message, not a text of its own.
        if context != "CommandLine" or source != source.strip() or words(source) not in help_english:
            continue
        described += 1
        if words(translation) not in help_german:
            problems.append(f"German --help: {translation!r} is not shown")
        if translation != source and words(source) in help_german:
            problems.append(f"German --help: {source!r} is shown in English")
    # The program's description and its eight options.
    if described < 9:
        problems.append(f"English --help: only {described} of the 9 descriptions are shown")
    for word, help_text in (("Usage:", help_english), ("Aufruf:", help_german)):
        if not help_text.startswith(word):
            problems.append(f"--help does not begin with {word!r}, the toolkit's own word")


def main(ts_path, english_path, german_path, help_english_path, help_german_path):
    english = read_lines(english_path)
    german = read_lines(german_path)
    messages = []
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            translation = m.find("translation")
            if translation.get("type") in ("unfinished", "vanished", "obsolete") or not translation.text:
                problems.append(f"{name}: {m.findtext('source')!r} has no finished translation")
                continue
            messages.append((name, m.findtext("source"), translation.text))

    for text in ENGLISH:
        if text not in english:
            problems.append(f"English: {text!r} is not shown")
    link = [t for t in english if t.startswith("Ready: ")]
    if not link:
        problems.append("English: the link line does not say \"Ready: ...\"")

    for context, raw_source, raw_translation in messages:
        source, translation = shown(raw_source), shown(raw_translation)
        on_window = context in WINDOW_CONTEXTS or (context, raw_source) in WINDOW_TEXTS
        if on_window and translation not in german:
            problems.append(f"German: {translation!r} (for {source!r}) is not shown")
        if translation != source and source in german and "%" not in source:
            problems.append(f"German: {source!r} is shown in English")
        if translation != source and translation in english and on_window:
            problems.append(f"English: {translation!r} is shown in German")
    ready = dict(((c, s), t) for c, s, t in messages)[("LinkText", "Ready")]
    if not any(t.startswith(ready + ": ") for t in german):
        problems.append(f"German: the link line does not say \"{ready}: ...\"")
    for text in german:
        if text.startswith(("Increase ", "Decrease ")) or ", row " in text:
            problems.append(f"German: the arrow {text!r} is named in English")

    with open(help_english_path, encoding="utf-8") as f:
        help_english = words(f.read())
    with open(help_german_path, encoding="utf-8") as f:
        help_german = words(f.read())
    check_help(messages, help_english, help_german)

    for p in problems:
        print("FAIL:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))
