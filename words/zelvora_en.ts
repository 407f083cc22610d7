<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>zelvora</name>
    <message>
        <source>Leertaste</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Start und Pause; der erste Druck zeigt auch die Zellen</source>
        <translation>Start and pause; the first press also shows the cells</translation>
    </message>
    <message>
        <source>←</source>
        <translation>←</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <source>Lenken: 30° nach links oder nach rechts</source>
        <translation>Steer: 30° to the left or to the right</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Vorwärts oder rückwärts fahren</source>
        <translation>Drive forward or backward</translation>
    </message>
    <message>
        <source>Rechte Maustaste auf dem grauen Band</source>
        <translation>Right mouse button on the grey band</translation>
    </message>
    <message>
        <source>Das Auto an den Anfang setzen</source>
        <translation>Put the car back at the start</translation>
    </message>
    <message>
        <source>Klick auf das graue Band</source>
        <translation>Click on the grey band</translation>
    </message>
    <message>
        <source>Die Zellen zeigen</source>
        <translation>Show the cells</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Ein Intervall (150 ms) vor; eine laufende Demo hält dafür an</source>
        <translation>One interval (150 ms) on; a running demo pauses for it</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>Ein Intervall zurück</source>
        <translation>One interval back</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Umschalt+,</source>
        <translation>Shift+,</translation>
    </message>
    <message>
        <source>Langsamer, bis 0,25×</source>
        <translation>Slower, down to 0.25×</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Umschalt+.</source>
        <translation>Shift+.</translation>
    </message>
    <message>
        <source>Schneller, bis 4×</source>
        <translation>Faster, up to 4×</translation>
    </message>
    <message>
        <source>Pos1</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Zum Anfang der Fahrt</source>
        <translation>To the start of the drive</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Zum Ende der Aufzeichnung, sonst zum spätesten Moment der Fahrt</source>
        <translation>To the end of the recording, or else to the latest moment of the drive</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Die Zeitleiste zeigen oder ausblenden</source>
        <translation>Show or hide the time bar</translation>
    </message>
    <message>
        <source>Strg+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Die Messwerte jedes Intervalls als CSV speichern</source>
        <translation>Save every interval&apos;s figures as CSV</translation>
    </message>
    <message>
        <source>Strg+Plus</source>
        <translation>Ctrl+Plus</translation>
    </message>
    <message>
        <source>Größer, bis 300 %</source>
        <translation>Larger, up to 300%</translation>
    </message>
    <message>
        <source>Strg+Minus</source>
        <translation>Ctrl+Minus</translation>
    </message>
    <message>
        <source>Kleiner, bis 50 %</source>
        <translation>Smaller, down to 50%</translation>
    </message>
    <message>
        <source>Strg+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>Zurück zur automatischen Größe</source>
        <translation>Back to the automatic size</translation>
    </message>
    <message>
        <source>Strg+Pfeiltasten</source>
        <translation>Ctrl+arrows</translation>
    </message>
    <message>
        <source>Mausrad</source>
        <translation>Mouse wheel</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Diese Hilfe zeigen; F1, ? oder Esc schließt sie</source>
        <translation>Show this help; F1, ? or Esc closes it</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Die Demo beenden</source>
        <translation>End the demo</translation>
    </message>
    <message>
        <source>Tasten und Maus</source>
        <translation>Keys and mouse</translation>
    </message>
    <message>
        <source>Zentraler Ansatz (extrem)</source>
        <translation>Central (extreme)</translation>
    </message>
    <message>
        <source>Verteilter Ansatz (VE-VIR)</source>
        <translation>Distributed (VE-VIR)</translation>
    </message>
    <message>
        <source>Nachrichten</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Multi-Hop an Basis:</source>
        <translation>Multi-hop to base:</translation>
    </message>
    <message>
        <source>Intern an Nachbarn:</source>
        <translation>To neighbours:</translation>
    </message>
    <message>
        <source>Zustandsenergie</source>
        <translation>State energy</translation>
    </message>
    <message>
        <source>Aktive Knoten:</source>
        <translation>Active nodes:</translation>
    </message>
    <message>
        <source>Knoten in Standby:</source>
        <translation>Nodes on standby:</translation>
    </message>
    <message>
        <source>+ Berechnung auf Knoten</source>
        <translation>+ computation on nodes</translation>
    </message>
    <message>
        <source>Anzahl Messungen:</source>
        <translation>Measurements:</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Sprache: Deutsch oder Englisch</source>
        <translation>Language: German or English</translation>
    </message>
    <message>
        <source>Vergrößert: die Ansicht verschieben, auch mit der mittleren Maustaste</source>
        <translation>Zoomed in: move the view, with the middle button too</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fahrt speichern</source>
        <translation>Save drive</translation>
    </message>
    <message>
        <source>Aufzeichnung abspielen …</source>
        <translation>Play recording …</translation>
    </message>
    <message>
        <source>Abspielen beenden</source>
        <translation>Stop playing</translation>
    </message>
    <message>
        <source>Bedienfeld</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>Zeitleiste</source>
        <translation>Time bar</translation>
    </message>
    <message>
        <source>Zeitleiste (T)</source>
        <translation>Time bar (T)</translation>
    </message>
    <message>
        <source>Abgespielt</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>Die Demo ist beendet.</source>
        <translation>The demo has ended.</translation>
    </message>
    <message>
        <source>Neu starten</source>
        <translation>Start again</translation>
    </message>
    <message>
        <source>Demo: Feld und Übersichtskarte</source>
        <translation>Demo: field and overview map</translation>
    </message>
    <message>
        <source>Übersichtskarte: wahrer Weg des Autos als graue Punkte, verfolgter Weg von Knoten zu Knoten als dunkelblaue Linien</source>
        <translation>Overview map: the car&apos;s true path as grey points, the tracked path from node to node as dark-blue lines</translation>
    </message>
    <message>
        <source>Kennzahlen</source>
        <translation>Figures</translation>
    </message>
    <message>
        <source>Leertaste startet und hält an, Pfeiltasten lenken, rechte Maustaste setzt das Auto zurück, ein Klick zeigt die Zellen, Esc beendet die Demo, F1 zeigt alle Tasten.</source>
        <translation>Space starts and pauses, the arrow keys steer, the right mouse button puts the car back, a click shows the cells, Esc ends the demo, F1 shows every key.</translation>
    </message>
    <message>
        <source>Start / Pause</source>
        <translation>Start / Pause</translation>
    </message>
    <message>
        <source>Vorwärts</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Zellen zeigen</source>
        <translation>Show cells</translation>
    </message>
    <message>
        <source>Nach links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Rückwärts</source>
        <translation>Backward</translation>
    </message>
    <message>
        <source>Nach rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Auto zurück</source>
        <translation>Car back</translation>
    </message>
    <message>
        <source>Sprache (L)</source>
        <translation>Language (L)</translation>
    </message>
    <message>
        <source>Die Aufzeichnung ist zu Ende abgespielt.</source>
        <translation>The recording has played to its end.</translation>
    </message>
    <message>
        <source>%1 von %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Zoom %1</source>
        <translation>Zoom %1</translation>
    </message>
    <message>
        <source>zelvora-fahrt.txt</source>
        <translation>zelvora-drive.txt</translation>
    </message>
    <message>
        <source>Die Fahrt ist als Aufzeichnung gespeichert.</source>
        <translation>The drive is saved as a recording.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung wird gelesen …</source>
        <translation>Reading the recording …</translation>
    </message>
    <message>
        <source>Die Aufzeichnung wird gelesen … %1</source>
        <translation>Reading the recording … %1</translation>
    </message>
    <message>
        <source>Das Lesen der Aufzeichnung ist abgebrochen.</source>
        <translation>Reading the recording was cancelled.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung wird abgespielt.</source>
        <translation>Playing the recording.</translation>
    </message>
    <message>
        <source>Der Link zeigt die Fahrt bei %1, angehalten; Abspielen spielt weiter.</source>
        <translation>The link shows the drive at %1, paused; play goes on from there.</translation>
    </message>
    <message>
        <source>Das Abspielen ist beendet; die Demo beginnt von vorn.</source>
        <translation>Playing has stopped; the demo starts again.</translation>
    </message>
    <message>
        <source>Messwerte speichern</source>
        <translation>Save figures</translation>
    </message>
    <message>
        <source>zelvora-messwerte.csv</source>
        <translation>zelvora-figures.csv</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv);;Alle Dateien (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Ordner:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Dateiname:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>„%1“ gibt es schon. Ersetzen?</source>
        <translation>“%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>Keine Berechtigung, dort zu schreiben.</source>
        <translation>No permission to write there.</translation>
    </message>
    <message>
        <source>Die Datei ließ sich nicht anlegen.</source>
        <translation>The file could not be created.</translation>
    </message>
    <message>
        <source>Kein Platz mehr auf dem Laufwerk.</source>
        <translation>The drive is full.</translation>
    </message>
    <message>
        <source>Beim Schreiben trat ein Fehler auf.</source>
        <translation>An error occurred while writing.</translation>
    </message>
    <message>
        <source>Die Messwerte konnten nicht in „%1“ gespeichert werden.
%2</source>
        <translation>The figures could not be saved in “%1”.
%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Zelle %1, Leiterknoten %2, nächster Knoten %3</source>
        <translation>cell %1, leader node %2, nearest node %3</translation>
    </message>
    <message>
        <source>Auto außerhalb des Feldes, zuletzt in %1</source>
        <translation>Car off the field, last in %1</translation>
    </message>
    <message>
        <source>Auto außerhalb des Feldes</source>
        <translation>Car off the field</translation>
    </message>
    <message>
        <source>Auto im Feld, noch nicht gemessen</source>
        <translation>Car on the field, not yet measured</translation>
    </message>
    <message>
        <source>Auto in %1</source>
        <translation>Car in %1</translation>
    </message>
    <message>
        <source>Feld</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Übersichtskarte</source>
        <translation>Overview map</translation>
    </message>
    <message>
        <source>Wahrer Weg des Autos als graue Punkte, verfolgter Weg von Knoten zu Knoten als dunkelblaue Linien</source>
        <translation>The car&apos;s true path as grey points, the tracked path from node to node as dark-blue lines</translation>
    </message>
</context>
</TS>
