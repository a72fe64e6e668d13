#!/usr/bin/env python3
"""Fills .ts files from a glossary: one line per text, Portuguese source,
Spanish and English separated by tabs. Reports texts still unfinished."""
import sys
import xml.etree.ElementTree as ET

def load_glossary(path):
    table = {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3:
                sys.exit(f"{path}:{n}: expected 3 tab-separated columns")
            pt, es, en = (p.replace("\\n", "\n") for p in parts)
            table[pt] = {"es": es, "en": en}
    return table

def fill(ts_path, lang, table):
    tree = ET.parse(ts_path)
    missing = []
    for message in tree.getroot().iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        if source in table:
            # A plural text ("%n") has one form per plural of the language; the glossary's one serves all.
            forms = translation.findall("numerusform")
            if forms:
                translation.text = None
                for form in forms:
                    form.text = table[source][lang]
            else:
                translation.text = table[source][lang]
            translation.attrib.pop("type", None)
        elif translation.get("type") == "unfinished" or not translation.text:
            missing.append(source)
    tree.write(ts_path, encoding="utf-8", xml_declaration=True)
    return missing

def main():
    glossary, *ts_files = sys.argv[1:]
    table = load_glossary(glossary)
    status = 0
    for ts in ts_files:
        lang = "es" if ts.endswith("_es.ts") else "en"
        missing = fill(ts, lang, table)
        print(f"{ts}: {len(missing)} unfinished")
        for m in missing:
            print(f"  {m!r}")
        status |= bool(missing)
    sys.exit(status)

if __name__ == "__main__":
    main()
