/*
 * Keeps the wording of the help screen and the file page in two constant tables and hands out the
 * one for the current host language. Both tables are filled by position, so their strings must
 * stand in the order of the BrowserTexts members; two swapped strings would still compile and show
 * up in the wrong place. Nothing is copied or built at run time.
 */
#include "filemenu/browser_texts.h"

#include "host/data.h"

namespace filemenu {

namespace {

// Code page 437: \x84 is a-umlaut, \x94 o-umlaut, \x81 u-umlaut, \xe1 sharp s. A literal is
// split where a hex escape would take the next letter.
constexpr BrowserTexts kGerman = {
    "Tasten der Dateiliste",
    {{"Hoch, Runter", "Cursor eine Datei hoch oder runter"},
     {"Rechts, Bild ab", "n\x84" "chste Seite"},
     {"Links, Bild auf", "vorige Seite"},
     {"Pos1, Ende", "erste Seite, letzte Seite"},
     {"Leertaste, 5, Enter", "Datei unter dem Cursor markieren oder freigeben"},
     {"d, *", "markierte Dateien herunterladen"},
     {"V, i", "Seite der Datei: Beschreibung und Inhalt des Archivs"},
     {"N", "nach neuen Dateien suchen"},
     {"S", "nach einem Begriff suchen"},
     {"F", "nach Dateinamen suchen (Platzhalter * und ?)"},
     {"X", "Dateigruppe und dann Bereich w\x84hlen"},
     {"Y", "Bereich w\x84hlen"},
     {"?, h, F1", "diese Hilfe"},
     {"q, -", "beenden (Q auf der letzten Seite, Esc ohne Dateien)"},
     {"Enter ohne Dateien", "n\x84" "chste Seite, auf der letzten beenden"}},
    "Zur\x81" "ck mit einer beliebigen Taste",
    "Leertaste oder Enter: weiter, andere Taste: zur\x81" "ck",
    "Datei",
    "Name:",
    "Bereich:",
    "Datum:",
    "Gr\x94\xe1" "e:",
    " Bytes",
    "nicht im Ordner des Bereichs",
    "Beschreibung:",
    "Inhalt des Archivs:",
    "Diese Art Archiv kann hier nicht gelesen werden.",
    "Das Archiv ist besch\x84" "digt; gezeigt wird, was sich lesen lie\xe1.",
    "Das Archiv ist zu gro\xe1 zum Hineinsehen (\x81" "ber %d MB).",
    "Das Lesen des Archivs dauerte zu lange; gezeigt wird, was gelesen wurde.",
    "... und %ld weitere Eintr\x84ge",
    "Das Archiv ist leer.",
};

// Must match kGerman entry for entry, including the conversions: the file page passes
// archive_too_large to snprintf with the size limit for its %d, and archive_more with a long for
// its %ld. The help array has exactly kHelpLines places, so a sixteenth line does not compile,
// while a missing one would leave null pointers. Field labels start in column 3 and their values
// in column 14, so a label of more than 10 characters would touch its value.
constexpr BrowserTexts kEnglish = {
    "Keys of the file list",
    {{"Up, Down", "cursor one file up or down"},
     {"Right, PgDn", "next page"},
     {"Left, PgUp", "previous page"},
     {"Home, End", "first page, last page"},
     {"Space, 5, Enter", "tag or untag the file under the cursor"},
     {"d, *", "download the tagged files"},
     {"V, i", "the file's page: description and archive contents"},
     {"N", "search for new files"},
     {"S", "search for a keyword"},
     {"F", "search for file names (wildcards * and ?)"},
     {"X", "choose a file group, then an area"},
     {"Y", "choose an area"},
     {"?, h, F1", "this help"},
     {"q, -", "quit (Q on the last page, Esc on a page without files)"},
     {"Enter, no files", "next page; on the last page, quit"}},
    "Press any key to go back",
    "Space or Enter: more, any other key: back",
    "File",
    "Name:",
    "Area:",
    "Date:",
    "Size:",
    " bytes",
    "not in the area's folder",
    "Description:",
    "Contents of the archive:",
    "This kind of archive cannot be read here.",
    "The archive is damaged; what could be read is shown.",
    "The archive is too large to look inside (over %d MB).",
    "Reading the archive took too long; what was read is shown.",
    "... and %ld more entries",
    "The archive is empty.",
};

}  // namespace

// Reads the language on each call, so a change takes effect at the next call. A language other
// than English gets the German table. The reference stays valid for the whole run.
const BrowserTexts& browser_texts() {
  return host::language == host::Language::kEnglish ? kEnglish : kGerman;
}

}  // namespace filemenu
