#!/usr/bin/python3
"""Reads DOCX and PPTX files the way office programs do and prints, per file,
what the tests check, as JSON: the archive's soundness, XML parts that do not
parse, relationship targets that are not entries, property elements out of
schema order, and for DOCX what python-docx reads (paragraph styles and text,
the indents, the inline pictures' sizes)."""

import json
import posixpath
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
A = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
P = "{http://schemas.openxmlformats.org/presentationml/2006/main}"
WP = "{http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing}"
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"
CT = "{http://schemas.openxmlformats.org/package/2006/content-types}"

# Child orders of CT_RPr and CT_PPr (ECMA-376 part 1, 17.3.2 and 17.3.1).
RPR = ("rStyle rFonts b bCs i iCs caps smallCaps strike dstrike outline shadow emboss imprint noProof "
       "snapToGrid vanish webHidden color spacing w kern position sz szCs highlight u effect bdr shd "
       "fitText vertAlign rtl cs em lang eastAsianLayout specVanish oMath").split()
PPR = ("pStyle keepNext keepLines pageBreakBefore framePr widowControl numPr suppressLineNumbers pBdr shd "
       "tabs suppressAutoHyphens kinsoku wordWrap overflowPunct topLinePunct autoSpaceDE autoSpaceDN bidi "
       "adjustRightInd snapToGrid spacing ind contextualSpacing mirrorIndents suppressOverlap jc "
       "textDirection textAlignment textboxTightWrap outlineLvl divId cnfStyle rPr sectPr pPrChange").split()


def misordered(root, tag, order):
    found = []
    for element in root.iter(W + tag):
        kids = [child.tag[len(W):] for child in element]
        ranks = [order.index(k) if k in order else -1 for k in kids]
        if -1 in ranks or ranks != sorted(ranks) or len(set(kids)) != len(kids):
            found.append(kids)
    return found


def package_checks(archive):
    names = archive.namelist()
    result = {"names": names, "badEntry": archive.testzip(), "unparsed": [], "danglingTargets": [],
              "undeclared": []}
    for name in names:
        if name.endswith(".xml") or name.endswith(".rels"):
            run = subprocess.run(["xmllint", "--noout", "-"], input=archive.read(name), capture_output=True)
            if run.returncode != 0:
                result["unparsed"].append(name)
    for name in names:
        if not name.endswith(".rels"):
            continue
        base = posixpath.dirname(posixpath.dirname(name))
        for rel in ET.fromstring(archive.read(name)).iter(REL + "Relationship"):
            target = posixpath.normpath(posixpath.join(base, rel.get("Target")))
            if target not in names:
                result["danglingTargets"].append(name + " -> " + rel.get("Target"))
    types = ET.fromstring(archive.read("[Content_Types].xml"))
    overrides = {o.get("PartName") for o in types.iter(CT + "Override")}
    defaults = {d.get("Extension") for d in types.iter(CT + "Default")}
    for name in names:
        if "/" + name not in overrides and name.rsplit(".", 1)[-1] not in defaults:
            result["undeclared"].append(name)
    return result


def docx_checks(path, archive, result):
    import docx

    root = ET.fromstring(archive.read("word/document.xml"))
    result["misordered"] = misordered(root, "rPr", RPR) + misordered(root, "pPr", PPR)
    result["drawingIds"] = [int(d.get("id")) for d in root.iter(WP + "docPr")]
    document = docx.Document(path)
    paragraphs = []
    for paragraph in document.paragraphs:
        ppr = paragraph._p.pPr
        indents = [] if ppr is None else ppr.findall(W + "ind")
        paragraphs.append({
            "style": paragraph.style.name,
            "text": paragraph.text,
            "indents": [i.get(W + "left") for i in indents],
            "runColors": [r.font.color.rgb and str(r.font.color.rgb) for r in paragraph.runs],
            "underlined": [bool(r.font.underline) for r in paragraph.runs],
        })
    result["paragraphs"] = paragraphs
    result["pictures"] = [[int(s.width), int(s.height)] for s in document.inline_shapes]
    section = document.sections[0]
    result["page"] = [int(section.page_width), int(section.page_height), int(section.left_margin)]


def pptx_checks(archive, result):
    slides = []
    presentation = ET.fromstring(archive.read("ppt/presentation.xml"))
    for number in range(1, len(presentation.find(P + "sldIdLst")) + 1):
        tree = ET.fromstring(archive.read("ppt/slides/slide%d.xml" % number)).find(P + "cSld/" + P + "spTree")
        shapes = []
        for shape in tree:
            if shape.tag in (P + "nvGrpSpPr", P + "grpSpPr"):
                continue
            props = shape.find(".//" + P + "cNvPr")
            offset = shape.find(".//" + A + "off")
            extent = shape.find(".//" + A + "ext")
            shapes.append({
                "kind": shape.tag[len(P):],
                "id": int(props.get("id")),
                "box": [int(offset.get("x")), int(offset.get("y")), int(extent.get("cx")), int(extent.get("cy"))],
                "paragraphs": ["".join(t.text or "" for t in p.iter(A + "t")) for p in shape.iter(A + "p")],
            })
        slides.append(shapes)
    result["slides"] = slides


CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADL = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"


def scorm_checks(archive):
    """The manifest as an LMS import reads it."""
    names = archive.namelist()
    infos = archive.infolist()
    raw = archive.read("imsmanifest.xml")
    run = subprocess.run(["xmllint", "--noout", "-"], input=raw, capture_output=True)
    manifest = ET.fromstring(raw)
    resource = manifest.find(CP + "resources/" + CP + "resource")
    return {
        "names": names,
        "badEntry": archive.testzip(),
        "stored": all(i.compress_type == zipfile.ZIP_STORED for i in infos),
        "utf8Flag": all(i.flag_bits & 0x800 for i in infos),
        "manifestParses": run.returncode == 0,
        "rootTag": manifest.tag,
        "identifier": manifest.get("identifier"),
        "schemaLocation": manifest.get("{http://www.w3.org/2001/XMLSchema-instance}schemaLocation"),
        "titles": [t.text for t in manifest.iter(CP + "title")],
        "defaultOrg": manifest.find(CP + "organizations").get("default"),
        "itemRef": manifest.find(".//" + CP + "item").get("identifierref"),
        "resource": [resource.get("identifier"), resource.get("type"), resource.get(ADL + "scormtype"),
                     resource.get("href")],
        "files": [f.get("href") for f in resource.iter(CP + "file")],
    }


def main():
    report = {}
    for path in sys.argv[1:]:
        with zipfile.ZipFile(path) as archive:
            if path.endswith(".zip"):
                report[path] = scorm_checks(archive)
                continue
            result = package_checks(archive)
            if path.endswith(".docx"):
                docx_checks(path, archive, result)
            else:
                pptx_checks(archive, result)
        report[path] = result
    print(json.dumps(report))


main()
