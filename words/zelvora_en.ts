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
    <message>
        <source>Aufzeichnung gerettet</source>
        <translation>Recording rescued</translation>
    </message>
    <message>
        <source>Aufzeichnung</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Ab Zeile %1 ist sie länger als %2 MiB, mehr liest die Seite nicht.</source>
        <translation>From line %1 on it is longer than %2 MiB; the page reads no more.</translation>
    </message>
    <message>
        <source>Ab Zeile %1 hat sie mehr als %2 Befehle, mehr kann die Seite nicht abspielen.</source>
        <translation>From line %1 on it has more than %2 commands; the page cannot play more.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung lässt sich nicht abspielen: Die Datei ist %1 MiB groß, die Seite liest höchstens %2 MiB.</source>
        <translation>The recording cannot be played: the file is %1 MiB, and the page reads at most %2 MiB.</translation>
    </message>
    <message>
        <source>Es entsteht keine temporäre Datei.</source>
        <translation>No temporary file can be made.</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist kein Platz mehr.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Das Speicherkontingent ist erschöpft.</source>
        <translation>The disk quota is used up.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Ein Ein-/Ausgabefehler ist aufgetreten.</source>
        <translation>An input/output error occurred.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt.</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>Der Zugriff wurde verweigert.</source>
        <translation>Access was denied.</translation>
    </message>
    <message>
        <source>Den Ordner gibt es nicht.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Ein Teil des Pfades ist kein Ordner.</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner.</source>
        <translation>That is a folder.</translation>
    </message>
    <message>
        <source>Systemfehler %1 (%2).</source>
        <translation>System error %1 (%2).</translation>
    </message>
    <message>
        <source>Abspielen fehlgeschlagen</source>
        <translation>Playing failed</translation>
    </message>
    <message>
        <source>Dem Browser fehlt der Speicher für die Datei.</source>
        <translation>The browser lacks the memory for the file.</translation>
    </message>
    <message>
        <source>Der Browser lässt das Speichern nicht zu.</source>
        <translation>The browser does not allow saving.</translation>
    </message>
    <message>
        <source>Nicht gespeichert: %1. %2</source>
        <translation>Not saved: %1. %2</translation>
    </message>
    <message>
        <source>Gespeichert: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Ab %1 neu gefahren; was danach kam, ist beiseitegelegt. Rückgängig: Strg+Z</source>
        <translation>Driven anew from %1; what came after is set aside. Undo: Ctrl+Z</translation>
    </message>
    <message>
        <source>Rückgängig gemacht: die Fahrt ist wieder %1 lang.</source>
        <translation>Undone: the drive is %1 long again.</translation>
    </message>
    <message>
        <source>Zurück geht es nun bis %1: weiter zurück reicht der Speicher dafür (%2 MiB) nicht.</source>
        <translation>Going back now reaches %1: the memory for it (%2 MiB) reaches no further.</translation>
    </message>
    <message>
        <source>Gehe zu %1 … %2 %% (Esc bricht ab)</source>
        <translation>Going to %1 … %2 %% (Esc cancels)</translation>
    </message>
    <message>
        <source>zentral</source>
        <translation>central</translation>
    </message>
    <message>
        <source>verteilt</source>
        <translation>distributed</translation>
    </message>
    <message>
        <source>Intervall</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Simulierte Zeit (ms)</source>
        <translation>Simulated time (ms)</translation>
    </message>
    <message>
        <source>Fahrzeit (ms)</source>
        <translation>Drive time (ms)</translation>
    </message>
    <message>
        <source>Auto links (Twips)</source>
        <translation>Car left (twips)</translation>
    </message>
    <message>
        <source>Auto oben (Twips)</source>
        <translation>Car top (twips)</translation>
    </message>
    <message>
        <source>Zelle</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>Leiterknoten</source>
        <translation>Leader node</translation>
    </message>
    <message>
        <source>Nächster Knoten</source>
        <translation>Nearest node</translation>
    </message>
    <message>
        <source>Multi-Hop an Basis</source>
        <translation>Multi-hop to base</translation>
    </message>
    <message>
        <source>Intern an Nachbarn</source>
        <translation>Internal to neighbours</translation>
    </message>
    <message>
        <source>Aktive Knoten</source>
        <translation>Active nodes</translation>
    </message>
    <message>
        <source>Knoten in Standby</source>
        <translation>Nodes on standby</translation>
    </message>
    <message>
        <source>Nach %1: zentral %2 Nachrichten an die Basis, verteilt %3</source>
        <translation>After %1: central %2 messages to the base, distributed %3</translation>
    </message>
    <message>
        <source>Nach %1: zentral %2 Nachrichten an die Basis, verteilt %3, %4-mal so viele</source>
        <translation>After %1: central %2 messages to the base, distributed %3, %4 times as many</translation>
    </message>
    <message>
        <source>Zelle %1, Leiterknoten %2</source>
        <translation>Cell %1, leader node %2</translation>
    </message>
    <message>
        <source>Auto hat das Feld verlassen</source>
        <translation>Car has left the field</translation>
    </message>
    <message>
        <source>Auto wieder im Feld</source>
        <translation>Car back on the field</translation>
    </message>
    <message>
        <source>Angehalten bei %1</source>
        <translation>Paused at %1</translation>
    </message>
    <message>
        <source>Aufzeichnung zu Ende</source>
        <translation>Recording ended</translation>
    </message>
    <message>
        <source>Nachrichten an die Basis</source>
        <translation>Messages to the base</translation>
    </message>
    <message>
        <source>Interne Nachrichten</source>
        <translation>Internal messages</translation>
    </message>
    <message>
        <source>%1-mal so viele Nachrichten an die Basis</source>
        <translation>%1 times as many messages to the base</translation>
    </message>
    <message>
        <source>%1-mal so viele interne Nachrichten</source>
        <translation>%1 times as many internal messages</translation>
    </message>
    <message>
        <source>%1-mal so viele aktive Knoten</source>
        <translation>%1 times as many active nodes</translation>
    </message>
    <message>
        <source>%1-mal so viele Knoten in Standby</source>
        <translation>%1 times as many nodes on standby</translation>
    </message>
    <message>
        <source>Verlauf (aufsummiert über die Fahrzeit)</source>
        <translation>History (summed over the drive time)</translation>
    </message>
    <message>
        <source>Zellwechsel (9 interne Nachrichten)</source>
        <translation>Change of cell (9 internal messages)</translation>
    </message>
    <message>
        <source>Verlauf als Tabelle: die Summen beider Ansätze alle 10 Sekunden Fahrzeit</source>
        <translation>History as a table: both approaches&apos; sums every 10 seconds of drive time</translation>
    </message>
    <message>
        <source>Fahrzeit</source>
        <translation>Drive time</translation>
    </message>
    <message>
        <source>Zentral: %1</source>
        <translation>Central: %1</translation>
    </message>
    <message>
        <source>Verteilt: %1</source>
        <translation>Distributed: %1</translation>
    </message>
    <message>
        <source>Logarithmisch</source>
        <translation>Logarithmic</translation>
    </message>
    <message>
        <source>Werte logarithmisch (1, 10, 100, …) statt linear auftragen</source>
        <translation>Plot the values logarithmically (1, 10, 100, …) rather than linearly</translation>
    </message>
    <message>
        <source>Verlauf speichern</source>
        <translation>Save history</translation>
    </message>
    <message>
        <source>Den Verlauf als SVG-Bild speichern</source>
        <translation>Save the history as an SVG picture</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>Den Verlauf als PNG-Bild speichern</source>
        <translation>Save the history as a PNG picture</translation>
    </message>
    <message>
        <source>Verlauf ausblenden (G)</source>
        <translation>Hide the history (G)</translation>
    </message>
    <message>
        <source>Verlauf ausblenden</source>
        <translation>Hide the history</translation>
    </message>
    <message>
        <source>Verlauf: beide Ansätze über die Fahrzeit</source>
        <translation>History: both approaches over the drive time</translation>
    </message>
    <message>
        <source>Ein Intervall zurück (Komma)</source>
        <translation>One interval back (comma)</translation>
    </message>
    <message>
        <source>Abspielen</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Abspielen (Leertaste)</source>
        <translation>Play (Space)</translation>
    </message>
    <message>
        <source>Ein Intervall vor</source>
        <translation>One interval on</translation>
    </message>
    <message>
        <source>Ein Intervall vor (Punkt)</source>
        <translation>One interval on (period)</translation>
    </message>
    <message>
        <source>Langsamer</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Langsamer (&lt;)</source>
        <translation>Slower (&lt;)</translation>
    </message>
    <message>
        <source>Schneller</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Schneller (&gt;)</source>
        <translation>Faster (&gt;)</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Wie schnell die simulierte Zeit läuft</source>
        <translation>How fast simulated time runs</translation>
    </message>
    <message>
        <source>Simulierte Zeit</source>
        <translation>Simulated time</translation>
    </message>
    <message>
        <source>Simulierte Zeit seit dem Start der Fahrt</source>
        <translation>Simulated time since the start of the drive</translation>
    </message>
    <message>
        <source>Nummer des Intervalls</source>
        <translation>The interval&apos;s number</translation>
    </message>
    <message>
        <source>Zu einem Zeitpunkt der Fahrt gehen</source>
        <translation>Go to a moment of the drive</translation>
    </message>
    <message>
        <source>Zeitpunkt der Fahrt</source>
        <translation>Moment of the drive</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Anhalten (Leertaste)</source>
        <translation>Pause (Space)</translation>
    </message>
    <message>
        <source>Intervall %1</source>
        <translation>Interval %1</translation>
    </message>
    <message>
        <source>%1 von %2, Intervall %3</source>
        <translation>%1 of %2, interval %3</translation>
    </message>
    <message>
        <source>Taste ,</source>
        <translation>Key ,</translation>
    </message>
    <message>
        <source>Taste .</source>
        <translation>Key .</translation>
    </message>
    <message>
        <source>Taste &lt;</source>
        <translation>Key &lt;</translation>
    </message>
    <message>
        <source>Taste &gt;</source>
        <translation>Key &gt;</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Link kopieren</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Messwerte (CSV)</source>
        <translation>Figures (CSV)</translation>
    </message>
    <message>
        <source>Hilfe zu den Tasten</source>
        <translation>Help on the keys</translation>
    </message>
    <message>
        <source>Hilfe zu den Tasten (F1)</source>
        <translation>Help on the keys (F1)</translation>
    </message>
    <message>
        <source>Der Link lässt sich in diesem Browser nicht erzeugen.</source>
        <translation>This browser cannot make the link.</translation>
    </message>
    <message>
        <source>Der Link zu diesem Moment steht in der Adresszeile und ist kopiert.</source>
        <translation>The link to this moment is in the address bar and copied.</translation>
    </message>
    <message>
        <source>Der Link zu diesem Moment steht in der Adresszeile.</source>
        <translation>The link to this moment is in the address bar.</translation>
    </message>
    <message>
        <source>Die Messwerte jedes Intervalls sind als CSV gespeichert.</source>
        <translation>Every interval&apos;s figures are saved as CSV.</translation>
    </message>
    <message>
        <source>Fahrzeit seit dem Start der Fahrt (ohne Pausen)</source>
        <translation>Drive time since the start of the drive (without pauses)</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Rückgängig (Strg+Z)</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Die Aufzeichnung lässt sich nicht abspielen: %1</source>
        <translation>The recording cannot be played: %1</translation>
    </message>
    <message>
        <source>Der Link ist beschädigt: Die Fahrt darin lässt sich nicht abspielen. %1</source>
        <translation>The link is damaged: the drive in it cannot be played. %1</translation>
    </message>
    <message>
        <source>Sie enthält keinen einzigen Befehl.</source>
        <translation>It holds not a single command.</translation>
    </message>
    <message>
        <source>In Zeile %1 steht „%2“, und das ist kein Befehl.</source>
        <translation>Line %1 holds “%2”, which is no command.</translation>
    </message>
    <message>
        <source>In Zeile %1 hat der Befehl „%2“ zu wenige oder zu viele Angaben.</source>
        <translation>In line %1 the command “%2” has too few or too many arguments.</translation>
    </message>
    <message>
        <source>In Zeile %1 nennt „tick“ weder „car“ noch „system“.</source>
        <translation>In line %1 “tick” names neither “car” nor “system”.</translation>
    </message>
    <message>
        <source>In Zeile %1 ist %2 keine Zahl.</source>
        <translation>In line %1, %2 is no number.</translation>
    </message>
    <message>
        <source>In Zeile %1 ist %2 zu groß oder zu klein.</source>
        <translation>In line %1, %2 is too large or too small.</translation>
    </message>
    <message>
        <source>Zeile %1 ist zu lang.</source>
        <translation>Line %1 is too long.</translation>
    </message>
    <message>
        <source>In Zeile %1 stehen Zeichen, die kein Text sind. Ist das wirklich eine Aufzeichnung?</source>
        <translation>Line %1 holds characters that are no text. Is this really a recording?</translation>
    </message>
    <message>
        <source>Die Datei lässt sich nicht lesen.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>In Zeile %1 ist etwas nicht lesbar.</source>
        <translation>Something in line %1 cannot be read.</translation>
    </message>
    <message>
        <source>die Angabe „%1“</source>
        <translation>the argument “%1”</translation>
    </message>
    <message>
        <source>der Tastencode</source>
        <translation>the key code</translation>
    </message>
    <message>
        <source>die Maustaste</source>
        <translation>the mouse button</translation>
    </message>
    <message>
        <source>die x-Koordinate</source>
        <translation>the x coordinate</translation>
    </message>
    <message>
        <source>die y-Koordinate</source>
        <translation>the y coordinate</translation>
    </message>
    <message>
        <source>die Anzahl</source>
        <translation>the count</translation>
    </message>
    <message>
        <source>die Zeit</source>
        <translation>the time</translation>
    </message>
    <message>
        <source>die Breite</source>
        <translation>the width</translation>
    </message>
    <message>
        <source>Rückgängig (Strg+Z): die beiseitegelegte Fahrt zurückholen</source>
        <translation>Undo (Ctrl+Z): bring back the drive set aside</translation>
    </message>
    <message>
        <source>Die Seite ist als Datei geöffnet: der Link öffnet die Fahrt nur auf diesem Computer.</source>
        <translation>The page is opened as a file: the link opens the drive on this computer only.</translation>
    </message>
    <message>
        <source>Was die Szene zeigt</source>
        <translation>What the scene shows</translation>
    </message>
    <message>
        <source>Knoten des Sensornetzes (81 in 9 Zellen)</source>
        <translation>Nodes of the sensor network (81 in 9 cells)</translation>
    </message>
    <message>
        <source>Leiterknoten: gewählt in der Zelle, in die das Auto gefahren ist</source>
        <translation>Leader node: elected in the cell the car has entered</translation>
    </message>
    <message>
        <source>nächster Knoten: der dem Auto am nächsten liegt</source>
        <translation>nearest node: the one closest to the car</translation>
    </message>
    <message>
        <source>Zelle, in der das Auto ist</source>
        <translation>The cell the car is in</translation>
    </message>
    <message>
        <source>Übersichtskarte: wahrer Weg des Autos als graue Punkte</source>
        <translation>Overview map: the car&apos;s true path as grey points</translation>
    </message>
    <message>
        <source>Übersichtskarte: verfolgter Weg, von nächstem zu nächstem Knoten</source>
        <translation>Overview map: the tracked path, from nearest node to nearest node</translation>
    </message>
    <message>
        <source>Was die zwei Spalten vergleichen</source>
        <translation>What the two columns compare</translation>
    </message>
    <message>
        <source>Zentraler Ansatz (extrem):</source>
        <translation>Central approach (extreme):</translation>
    </message>
    <message>
        <source>Verteilter Ansatz (VE-VIR):</source>
        <translation>Distributed approach (VE-VIR):</translation>
    </message>
    <message>
        <source>Das Ergebnis:</source>
        <translation>The result:</translation>
    </message>
    <message>
        <source>Erklärung</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Erklärung schließen (E)</source>
        <translation>Close the explanation (E)</translation>
    </message>
    <message>
        <source>Erklärung schließen</source>
        <translation>Close the explanation</translation>
    </message>
    <message>
        <source>Strg+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Rückgängig: bringt zurück, was eine Übernahme beiseitegelegt hat</source>
        <translation>Undo: brings back what a take-over set aside</translation>
    </message>
    <message>
        <source>Ein früherer Lauf wurde abgebrochen, bevor seine Aufzeichnung fertig war. Sie ist als „%1“ aufbewahrt.</source>
        <translation>An earlier run was cut off before its recording was complete. It is kept as “%1”.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung ist voll und endet hier; bis hierher lässt sie sich abspielen. Die Fahrt geht weiter, wird aber nicht mehr aufgezeichnet.</source>
        <translation>The recording is full and ends here; it plays up to this point. The drive goes on but is no longer recorded.</translation>
    </message>
    <message>
        <source>Die Aufzeichnung ist zu neun Zehnteln voll. Bald endet sie, damit sie sich noch abspielen lässt; die Fahrt geht dann weiter.</source>
        <translation>The recording is nine tenths full. It will end soon, so that it can still be played; the drive then goes on.</translation>
    </message>
    <message>
        <source>Die Punkte und Linien der Karte seit der letzten Zustandszeile übersteigen %1 MiB, mehr hält die Wiedergabe für die nächste nicht fest.</source>
        <translation>The map&apos;s points and lines since the last state line exceed %1 MiB; the replay keeps no more for the next one.</translation>
    </message>
    <message>
        <source>Die Punkte und Linien der Karte für die nächste Zustandszeile lassen sich nicht festhalten: In den temporären Ordner „%1“ lässt sich nicht schreiben. %2</source>
        <translation>The map&apos;s points and lines for the next state line cannot be kept: the temporary folder “%1” cannot be written. %2</translation>
    </message>
    <message>
        <source>Die Aufzeichnung lässt sich nicht weiter abspielen. %1</source>
        <translation>The recording cannot be played any further. %1</translation>
    </message>
    <message>
        <source>Die Aufzeichnung lässt sich nicht weiter abspielen. %1
Das Programm endet, wenn Sie diese Meldung schließen.</source>
        <translation>The recording cannot be played any further. %1
The program ends when you close this message.</translation>
    </message>
    <message>
        <source>Alle 81 Knoten sind aktiv. Jeder schickt in jedem Intervall (150 ms) eine Nachricht über mehrere Knoten hinweg (Multi-Hop) an die Basis.</source>
        <translation>All 81 nodes are active. Each sends a message across several nodes (multi-hop) to the base in every interval (150 ms).</translation>
    </message>
    <message>
        <source>Nur die 9 Knoten der Zelle des Autos sind aktiv, 18 Knoten stehen bereit (Standby). Sie tauschen 8 interne Nachrichten mit ihren Nachbarn aus, 9 in einem Intervall, in dem das Auto die Zelle wechselt, und nur eine Nachricht geht an die Basis.</source>
        <translation>Only the 9 nodes of the car&apos;s cell are active, 18 nodes stand by. They exchange 8 internal messages with their neighbours, 9 in an interval in which the car changes cell, and only one message goes to the base.</translation>
    </message>
    <message>
        <source>Der zentrale Ansatz schickt 81-mal so viele Nachrichten an die Basis und hält 9-mal so viele Knoten wach. Der Verlauf (G) zeigt es über die Fahrt.</source>
        <translation>The central approach sends 81 times as many messages to the base and keeps 9 times as many nodes awake. The history (G) shows it over the drive.</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Den Verlauf zeigen oder ausblenden</source>
        <translation>Show or hide the chart of the drive</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Legende und Erklärung zeigen oder schließen</source>
        <translation>Show or close the legend and the explanation</translation>
    </message>
    <message>
        <source>Log-Skala</source>
        <translation>Log scale</translation>
    </message>
    <message>
        <source>Das Bedienfeld</source>
        <translation>The control pad</translation>
    </message>
    <message>
        <source>startet und hält an (wie die Leertaste)</source>
        <translation>starts and pauses (as Space does)</translation>
    </message>
    <message>
        <source>fährt vorwärts, solange der Finger liegt</source>
        <translation>drives forward while the finger rests on it</translation>
    </message>
    <message>
        <source>fährt rückwärts</source>
        <translation>drives backward</translation>
    </message>
    <message>
        <source>lenkt 30° nach links</source>
        <translation>turns 30° to the left</translation>
    </message>
    <message>
        <source>lenkt 30° nach rechts</source>
        <translation>turns 30° to the right</translation>
    </message>
    <message>
        <source>setzt das Auto an den Anfang (wie die rechte Maustaste)</source>
        <translation>puts the car back at the start (as the right mouse button does)</translation>
    </message>
    <message>
        <source>beendet die Demo; „Neu starten“ beginnt sie neu</source>
        <translation>ends the demo; “Start again” begins it anew</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Die Zusammenfassung beider Ansätze vorlesen (Bildschirmleser)</source>
        <translation>Read the summary of both approaches aloud (screen reader)</translation>
    </message>
    <message>
        <source>Weiterfahren von früher rückgängig machen</source>
        <translation>Undo driving on from an earlier moment</translation>
    </message>
    <message>
        <source>Die Aufzeichnung ist angehalten; Abspielen spielt weiter.</source>
        <translation>The recording is paused; Play plays on.</translation>
    </message>
    <message>
        <source>Komma</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>Punkt</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Zellen ausblenden</source>
        <translation>Hide cells</translation>
    </message>
    <message>
        <source>zeigt die Zellen (wie ein Klick auf das graue Band), danach blendet es sie aus und wieder ein</source>
        <translation>shows the cells (as a click on the grey band does), then hides and shows them again</translation>
    </message>
    <message>
        <source>Die Zellen zeigen oder ausblenden</source>
        <translation>Show or hide the cells</translation>
    </message>
    <message>
        <source>Der Link enthält keine Fahrt: nach dem „#“ muss „fahrt=“ stehen.</source>
        <translation>The link holds no drive: “fahrt=” must follow the “#”.</translation>
    </message>
    <message>
        <source>Der Link stammt aus einer anderen Fassung der Demo („%1“); diese Seite liest Links der Fassung „v1“.</source>
        <translation>The link comes from another version of the demo (“%1”); this page reads links of version “v1”.</translation>
    </message>
    <message>
        <source>Der Link ist beschädigt: er hat nicht die Form „#fahrt=v1.…&amp;t=…“.</source>
        <translation>The link is damaged: it does not have the form “#fahrt=v1.…&amp;t=…”.</translation>
    </message>
    <message>
        <source>Der Link ist zu lang: die Fahrt darin darf höchstens 512 KB lang sein.</source>
        <translation>The link is too long: the drive in it may be at most 512 KB long.</translation>
    </message>
    <message>
        <source>Der Link ist beschädigt: er enthält Zeichen, die in einer Fahrt nicht vorkommen.</source>
        <translation>The link is damaged: it holds characters that never occur in a drive.</translation>
    </message>
    <message>
        <source>Der Link ist beschädigt: der Zeitpunkt „%1“ ist keine ganze Zahl von Millisekunden ab 0.</source>
        <translation>The link is damaged: the moment “%1” is not a whole number of milliseconds from 0.</translation>
    </message>
    <message>
        <source>Der Link ist beschädigt: die Fahrt darin lässt sich nicht entpacken.</source>
        <translation>The link is damaged: the drive in it cannot be unpacked.</translation>
    </message>
    <message>
        <source>Der Link ist zu lang: die Fahrt darin ist entpackt größer als 2 MB.</source>
        <translation>The link is too long: the drive in it is larger than 2 MB unpacked.</translation>
    </message>
    <message>
        <source>Der Link ist beschädigt: die Fahrt darin ist kein Text.</source>
        <translation>The link is damaged: the drive in it is not text.</translation>
    </message>
    <message>
        <source>Dieser Browser kann Links zu einer Fahrt nicht lesen; ein aktueller Browser kann es.</source>
        <translation>This browser cannot read links to a drive; a current browser can.</translation>
    </message>
    <message>
        <source>Die Fahrt ist zu lang für einen Link (höchstens 512 KB gepackt); speichern Sie sie als Aufzeichnung.</source>
        <translation>The drive is too long for a link (at most 512 KB packed); save it as a recording.</translation>
    </message>
    <message>
        <source>Aufzeichnung fehlgeschlagen</source>
        <translation>Recording failed</translation>
    </message>
    <message>
        <source>Die Aufzeichnung „%1“ kann nicht geschrieben werden. %2
Sie wird nicht gespeichert; eine vorhandene Datei bleibt unverändert.</source>
        <translation>The recording “%1” cannot be written. %2
It is not saved; an existing file stays as it was.</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Tabelle</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Den Verlauf als Tabelle zeigen, alle 10 Sekunden Fahrzeit</source>
        <translation>Show the history as a table, every 10 seconds of driving time</translation>
    </message>
    <message>
        <source>Verlauf speichern …</source>
        <translation>Save history …</translation>
    </message>
    <message>
        <source>Den Verlauf als SVG- oder PNG-Bild speichern</source>
        <translation>Save the history as an SVG or PNG picture</translation>
    </message>
    <message>
        <source>SVG-Bilder (*.svg)</source>
        <translation>SVG pictures (*.svg)</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Der Verlauf konnte nicht in „%1“ gespeichert werden.
%2</source>
        <translation>The history could not be saved in “%1”.
%2</translation>
    </message>
    <message>
        <source>Verlauf zeigen oder ausblenden (G)</source>
        <translation>Show or hide the history (G)</translation>
    </message>
    <message>
        <source>Legende und Erklärung zeigen oder schließen (E)</source>
        <translation>Show or close the legend and explanation (E)</translation>
    </message>
    <message>
        <source>Verlauf (G)</source>
        <translation>History (G)</translation>
    </message>
    <message>
        <source>Legende und Erklärung (E)</source>
        <translation>Legend and explanation (E)</translation>
    </message>
    <message>
        <source>Leertaste oder</source>
        <translation>Space or</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>startet</source>
        <translation>starts</translation>
    </message>
    <message>
        <source>Die Demo wird geladen …</source>
        <translation>Loading the demo …</translation>
    </message>
    <message>
        <source>Leertaste startet und hält an, Pfeiltasten lenken, rechte Maustaste setzt das Auto zurück, ein Klick zeigt die Zellen, Z sagt die Zusammenfassung, Esc beendet die Demo, F1 zeigt alle Tasten.</source>
        <translation>Space starts and pauses, the arrow keys steer, the right mouse button puts the car back, a click shows the cells, Z speaks the summary, Esc ends the demo, F1 shows all keys.</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Sprache: Deutsch</source>
        <translation>Language: German</translation>
    </message>
    <message>
        <source>Sprache: Englisch</source>
        <translation>Language: English</translation>
    </message>
    <message>
        <source>zelvora-verlauf.svg</source>
        <translation>zelvora-history.svg</translation>
    </message>
    <message>
        <source>zelvora-verlauf.png</source>
        <translation>zelvora-history.png</translation>
    </message>
    <message>
        <source>das Auto, das über das Feld fährt</source>
        <translation>the car driving across the field</translation>
    </message>
    <message>
        <source>Aufruf: zelvora-demo [--record DATEI | --replay DATEI] [--lang de|en] [--no-explanation] [QT-OPTION …]
Ein Feld aus 81 Messknoten folgt einem Auto, das Sie mit den Pfeiltasten lenken.

Tasten und Maus:
</source>
        <translation>Usage: zelvora-demo [--record FILE | --replay FILE] [--lang de|en] [--no-explanation] [QT-OPTION...]
A field of 81 sensing nodes follows a car that you drive with the arrow keys.

Keys and mouse:
</translation>
    </message>
    <message>
        <source>Die Zeittasten und die Zoomtasten werden nie als Tasten aufgezeichnet. Eine Aufzeichnung ist ein
Skript für zelvora-script und für --replay; sie bleibt in dem, was ein Abspielen liest (siehe
das Handbuch).
</source>
        <translation>The time keys and the zoom keys are never recorded as keys. A recording is a script for
zelvora-script and for --replay; it stays within what a replay reads (see the manual).
</translation>
    </message>
    <message>
        <source>
Optionen:
  -h, --help       Zeigt die Hilfe zu den Optionen.
  --help-all       Zeigt die Hilfe mit den allgemeinen Optionen von Qt.
  -v, --version    Zeigt die Version.
  --record &lt;datei&gt; Schreibt, was Sie tun, als Skript in &lt;datei&gt;.
  --replay &lt;datei&gt; Spielt das Skript &lt;datei&gt; im Fenster in Echtzeit ab.
  --lang &lt;de|en&gt;   Zeigt die Wörter um das Modell auf Deutsch oder Englisch (L wechselt).
  --no-explanation Zeigt die Erklärung beim ersten Start nicht (E zeigt sie).
  --take-over      Mit --replay: Tasten und Klicks dürfen das Abspielen im gezeigten Moment
                   übernehmen und von dort weiterfahren (ohne die Option bleiben sie unbeachtet).
</source>
        <translation>
Options:
  -h, --help       Displays help on commandline options.
  --help-all       Displays help, including generic Qt options.
  -v, --version    Displays version information.
  --record &lt;file&gt;  Write what you do to &lt;file&gt; as a script.
  --replay &lt;file&gt;  Play the script &lt;file&gt; in the window in real time.
  --lang &lt;de|en&gt;   Show the words around the model in German or English (L switches).
  --no-explanation Do not show the explanation on the first start (E shows it).
  --take-over      With --replay: the operator&apos;s keys and clicks may take the replay over
                   at the moment shown and drive on from there (without it they are ignored).
</translation>
    </message>
    <message>
        <source>
Optionen von Qt (mit einem oder zwei Strichen):
  -platform &lt;name[:optionen]&gt;    Die Plattform, auf der das Fenster aufgeht (xcb, wayland, offscreen).
  -platformpluginpath &lt;pfad&gt;     Wo die Plattform-Plug-ins gesucht werden.
  -platformtheme &lt;name&gt;          Das Plattform-Thema.
  -plugin &lt;plug-in&gt;              Ein weiteres Eingabe-Plug-in, das geladen wird.
  -display &lt;rechner:bildschirm&gt;  Die X11-Anzeige (statt DISPLAY).
  -name &lt;name&gt;                   Der X11-Ressourcenname des Fensters.
  -qwindowgeometry &lt;geometrie&gt;   Die Geometrie des Fensters, wie -geometry von X11 (z. B. 800x600+0+0).
  -geometry &lt;geometrie&gt;          Dasselbe, unter X11.
  -qwindowicon &lt;symbol&gt;          Das Symbol des Fensters.
  -qwindowtitle &lt;titel&gt;          Der Titel des Fensters.
  -reverse                       Ordnet das Fenster von rechts nach links an.
  -session &lt;sitzung&gt;             Stellt die Sitzung dieses Namens wieder her.
  -style &lt;stil&gt;                  Der Stil der Bedienelemente.
  -stylesheet &lt;datei&gt;            Ein Stylesheet für die Bedienelemente.
  -widgetcount                   Gibt am Ende aus, wie viele Bedienelemente übrig waren.
  -nograb, -dograb, -sync        Optionen zur Fehlersuche unter X11.
  -qmljsdebugger=&lt;optionen&gt;      Die Optionen des QML-Debuggers.
</source>
        <translation>
Qt options (one or two dashes):
  -platform &lt;name[:options]&gt;     The platform to open the window on (xcb, wayland, offscreen).
  -platformpluginpath &lt;path&gt;     Where to look for platform plugins.
  -platformtheme &lt;name&gt;          The platform theme.
  -plugin &lt;plugin&gt;               An additional input plugin to load.
  -display &lt;hostname:screen&gt;     The X11 display to use (instead of DISPLAY).
  -name &lt;name&gt;                   The X11 resource name of the window.
  -qwindowgeometry &lt;geometry&gt;    The window&apos;s geometry, as X11&apos;s -geometry (e.g. 800x600+0+0).
  -geometry &lt;geometry&gt;           The same, on X11.
  -qwindowicon &lt;icon&gt;            The window&apos;s icon.
  -qwindowtitle &lt;title&gt;          The window&apos;s title.
  -reverse                       Lays the window out right to left.
  -session &lt;session&gt;             Restores the session with this name.
  -style &lt;style&gt;                 The widget style.
  -stylesheet &lt;file&gt;             A style sheet for the widgets.
  -widgetcount                   Prints how many widgets were left at the end.
  -nograb, -dograb, -sync        X11 debugging options.
  -qmljsdebugger=&lt;options&gt;       The QML debugger&apos;s options.
</translation>
    </message>
    <message>
        <source>Die Fahrt ist bald zu lang, um sie ganz zu behalten: ihr Anfang geht dann verloren, mit ihm der Link und die Messwerte. Jetzt sichern!</source>
        <translation>The drive will soon be too long to keep whole: its start will then be lost, and with it the link and the figures. Save them now!</translation>
    </message>
    <message>
        <source>Zurück geht es nun bis %1: die Fahrt ist zu lang, um sie ganz zu behalten (%2 Befehle). Einen Link und die Messwerte gibt es für sie nicht mehr.</source>
        <translation>Going back now reaches %1: the drive is too long to keep whole (%2 commands). It has no link and no figures any more.</translation>
    </message>
    <message>
        <source>Für diese Fahrt gibt es keinen Link mehr: sie ist zu lang geworden, ihr Anfang ist nicht mehr gespeichert.</source>
        <translation>This drive has no link any more: it grew too long, and its start is no longer kept.</translation>
    </message>
    <message>
        <source>Die Messwerte lassen sich nicht mehr speichern: die Fahrt ist zu lang geworden, ihr Anfang ist nicht mehr gespeichert.</source>
        <translation>The figures can no longer be saved: the drive grew too long, and its start is no longer kept.</translation>
    </message>
    <message>
        <source>Aufruf: zelvora-script [OPTION] &lt; SKRIPT
Fährt das Fenstermodell der Zelvora Demo ohne Anzeige und ohne Echtzeit.
Liest Befehle von der Standardeingabe, einen je Zeile (key CODE, press MAUSTASTE X Y,
tick car|system [N], advance MS, resize BREITE, state), und schreibt für jedes &apos;state&apos; den
Zustand des Fensters als eine JSON-Zeile. Eine Zeile endet mit LF oder CRLF und ist höchstens
4096 Bytes lang, ihr Zeilenende nicht mitgezählt; eine längere beendet den Lauf, ebenso eine
Eingabe, die kein Text ist (ein NUL-Byte oder überwiegend kein UTF-8). Die ersten 100 falschen
Zeilen werden gezeigt, dann, wie viele es noch waren. Die Marken, die zwischen zwei
Zustandszeilen gezeichnet werden, werden bis 256 MiB aufbewahrt (8 MiB im Speicher, der Rest in
TMPDIR).
Endet mit 1, wenn eine Zeile ein Fehler war oder eine Grenze überschritten wurde, mit 2, wenn
die Eingabe nicht gelesen werden kann, sonst mit 0.

  -c, --csv      schreibt statt der Zustandszeilen die Zahlen jedes Intervalls als CSV (eine
                 Kopfzeile, eine Zeile je Intervall)
      --csv-de   dasselbe CSV für eine deutsche Tabellenkalkulation: deutsche Kopfzeile,
                 Semikolons, Dezimalkommas, UTF-8 mit Byte-Order-Mark
  -g, --svg      schreibt statt der Zustandszeilen den Verlauf der Fahrt (die Zahlen beider
                 Ansätze über die Zeit) als SVG; --svg-log mit logarithmischen Wertachsen
  --draw BREITExHÖHE,MASSSTAB,VERHÄLTNIS
                 nach jeder Zustandszeile die Zeichenliste der Szene als Text, für eine Ansicht
                 von BREITE x HÖHE logischen Pixeln im MASSSTAB (1 ist die Größe des Entwurfs)
                 auf einem Bildschirm mit VERHÄLTNIS Gerätepixeln je logischem Pixel
                 (z. B. 1280x1024,1,1.25): die Ebenen, die sich seit der letzten Zustandszeile
                 geändert haben, die seither gezeichneten Marken, die geänderten Flächen
  -h, --help     zeigt diese Hilfe und endet
  -v, --version  zeigt die Version und endet
</source>
        <translation>Usage: zelvora-script [OPTION] &lt; SCRIPT
Drives the Zelvora Demo window model without a display and without real time.
Reads commands one a line on standard input (key CODE, press BUTTON X Y, tick car|system [N],
advance MS, resize WIDTH, state) and prints the window&apos;s state as one JSON line for every
&apos;state&apos;. A line ends with LF or CRLF and may be at most 4096 bytes long, its line end not
counted; a longer one ends the run, and so does input that is not text (a NUL byte, or
mostly not UTF-8). The first 100 bad lines are shown, then how many more there were. The
marks drawn between two state lines are kept up to 256 MiB (8 MiB in memory, the rest in
TMPDIR).
Exits with 1 if a line was an error or a limit was passed, 2 if the input cannot be read,
else 0.

  -c, --csv      print every interval&apos;s figures as CSV (a header line, one row an interval)
                 instead of the state lines
      --csv-de   the same CSV for a German spreadsheet: German header, semicolons, decimal
                 commas, UTF-8 with a byte-order mark
  -g, --svg      print the chart of the drive (both approaches&apos; figures over time) as SVG
                 instead of the state lines; --svg-log with logarithmic value axes
  --draw WIDTHxHEIGHT,SCALE,RATIO
                 after every state line, the scene&apos;s display list as text, for a view of
                 WIDTH x HEIGHT logical pixels at SCALE (1 is the design&apos;s size) on a screen
                 of RATIO device pixels a logical pixel (e.g. 1280x1024,1,1.25): the layers
                 that changed since the last state line, the marks drawn since, the areas
                 changed
  -h, --help     show this help and exit
  -v, --version  show the version and exit
</translation>
    </message>
    <message>
        <source>--draw braucht BREITExHÖHE,MASSSTAB,VERHÄLTNIS, z. B. 1280x1024,1,1.25</source>
        <translation>--draw needs WIDTHxHEIGHT,SCALE,RATIO, e.g. 1280x1024,1,1.25</translation>
    </message>
    <message>
        <source>unbekannte Option „%1“</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unerwartetes Argument „%1“: das Skript wird von der Standardeingabe gelesen</source>
        <translation>unexpected argument &apos;%1&apos;: the script is read on standard input</translation>
    </message>
    <message>
        <source>„zelvora-script --help“ liefert weitere Informationen.</source>
        <translation>Try &apos;zelvora-script --help&apos; for more information.</translation>
    </message>
    <message>
        <source>die Standardeingabe lässt sich nicht lesen: %1</source>
        <translation>cannot read standard input: %1</translation>
    </message>
    <message>
        <source>auf die Standardausgabe lässt sich nicht schreiben</source>
        <translation>cannot write to standard output</translation>
    </message>
    <message>
        <source>--draw: mehr als %1 Marken zwischen zwei Zustandszeilen</source>
        <translation>--draw: more than %1 marks between two state lines</translation>
    </message>
    <message>
        <source>die Fahrt ist zu lang für ein Diagramm (mehr als %1 Intervalle)</source>
        <translation>the drive is too long for a chart (more than %1 intervals)</translation>
    </message>
    <message>
        <source>die seit der letzten Zustandszeile gezeichneten Marken übersteigen %1 MiB, mehr wird für die nächste nicht aufbewahrt (eine Zustandszeile dazwischen gibt sie frei)</source>
        <translation>the marks drawn since the last state line pass %1 MiB, the most kept for the next one (a state line in between lets them go)</translation>
    </message>
    <message>
        <source>die Marken für die nächste Zustandszeile lassen sich nicht aufbewahren: In den temporären Ordner „%1“ lässt sich nicht schreiben (%2)</source>
        <translation>the marks for the next state line cannot be kept: the temporary folder &apos;%1&apos; cannot be written (%2)</translation>
    </message>
    <message>
        <source>keine temporäre Datei</source>
        <translation>no temporary file</translation>
    </message>
    <message>
        <source>Tastencode</source>
        <translation>key code</translation>
    </message>
    <message>
        <source>Maustaste</source>
        <translation>button</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <translation>count</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>time</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>width</translation>
    </message>
    <message>
        <source>unbekannter Befehl „%1“</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Aufruf: key CODE</source>
        <translation>usage: key CODE</translation>
    </message>
    <message>
        <source>Aufruf: press MAUSTASTE X Y</source>
        <translation>usage: press BUTTON X Y</translation>
    </message>
    <message>
        <source>Aufruf: tick car|system [N]</source>
        <translation>usage: tick car|system [N]</translation>
    </message>
    <message>
        <source>Aufruf: advance MS</source>
        <translation>usage: advance MS</translation>
    </message>
    <message>
        <source>Aufruf: resize BREITE</source>
        <translation>usage: resize WIDTH</translation>
    </message>
    <message>
        <source>Aufruf: state</source>
        <translation>usage: state</translation>
    </message>
    <message>
        <source>tick nimmt car oder system</source>
        <translation>tick takes car or system</translation>
    </message>
    <message>
        <source>%1 ist keine Zahl</source>
        <translation>%1 is not a number</translation>
    </message>
    <message>
        <source>%1 liegt außerhalb des erlaubten Bereichs</source>
        <translation>%1 is out of range</translation>
    </message>
    <message>
        <source>die Zeile ist länger als %1 Bytes</source>
        <translation>the line is longer than %1 bytes</translation>
    </message>
    <message>
        <source>die Eingabe ist kein Text (%1)</source>
        <translation>the input is not text (%1)</translation>
    </message>
    <message>
        <source>ein NUL-Byte</source>
        <translation>a NUL byte</translation>
    </message>
    <message>
        <source>überwiegend kein UTF-8</source>
        <translation>mostly not UTF-8</translation>
    </message>
    <message>
        <source>die Eingabe lässt sich nicht lesen</source>
        <translation>the input cannot be read</translation>
    </message>
    <message>
        <source>die Eingabe lässt sich nicht lesen (%1)</source>
        <translation>the input cannot be read (%1)</translation>
    </message>
    <message>
        <source>das Skript ist länger als %1 MiB, mehr liest ein Abspielen nicht</source>
        <translation>the script is longer than %1 MiB, the most a replay reads</translation>
    </message>
    <message>
        <source>das Skript hat mehr als %1 Befehle, mehr behält ein Abspielen nicht</source>
        <translation>the script has more than %1 commands, the most a replay keeps</translation>
    </message>
    <message>
        <source>ein Lesefehler</source>
        <translation>a read error</translation>
    </message>
    <message>
        <source>… und %1 weitere falsche Zeilen</source>
        <translation>… and %1 more bad lines</translation>
    </message>
    <message>
        <source>--%1 ist zweimal angegeben</source>
        <translation>--%1 is given twice</translation>
    </message>
    <message>
        <source>Nach „%1“ fehlt ein Wert.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--lang nimmt de oder en, nicht „%1“.</source>
        <translation>--lang takes de or en, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1“.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>unerwartetes Argument „%1“</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--record und --replay lassen sich nicht zusammen verwenden</source>
        <translation>--record and --replay cannot be used together</translation>
    </message>
    <message>
        <source>--take-over braucht --replay</source>
        <translation>--take-over needs --replay</translation>
    </message>
    <message>
        <source>„zelvora-demo --help“ liefert weitere Informationen.</source>
        <translation>Try &apos;zelvora-demo --help&apos; for more information.</translation>
    </message>
    <message>
        <source>die Aufzeichnung „%1“ lässt sich nicht schreiben: %2</source>
        <translation>cannot write the recording &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>das Skript „%1“ lässt sich nicht lesen: %2</source>
        <translation>cannot read the script &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>Plattform „%1“</source>
        <translation>platform &apos;%1&apos;</translation>
    </message>
    <message>
        <source>, Anzeige „%1“</source>
        <translation>, display &apos;%1&apos;</translation>
    </message>
    <message>
        <source>ohne Bildschirm starten Sie es so: xvfb-run -a -s &apos;-screen 0 1920x1080x24&apos; zelvora-demo, oder mit -platform offscreen</source>
        <translation>without a screen, run it as: xvfb-run -a -s &apos;-screen 0 1920x1080x24&apos; zelvora-demo, or with -platform offscreen</translation>
    </message>
    <message>
        <source>das Fenster lässt sich nicht öffnen (versucht: %1); %2</source>
        <translation>cannot open the window (tried %1); %2</translation>
    </message>
    <message>
        <source>keine Anzeige, auf der das Fenster aufgehen kann (DISPLAY ist nicht gesetzt); %1</source>
        <translation>no display to open the window on (DISPLAY is not set); %1</translation>
    </message>
    <message>
        <source>die Aufzeichnung „%1“ lässt sich nicht schreiben: %2 Sie wird nicht gespeichert.</source>
        <translation>cannot write the recording &apos;%1&apos;: %2; it is not saved</translation>
    </message>
    <message>
        <source>die Aufzeichnung eines früheren Laufs, der abgebrochen wurde, ist als „%1“ aufbewahrt</source>
        <translation>the recording of an earlier run that was killed is kept as &apos;%1&apos;</translation>
    </message>
    <message>
        <source>die Aufzeichnung ist voll und endet hier; die Fahrt geht weiter, ohne aufgezeichnet zu werden</source>
        <translation>the recording is full and ends here; the drive goes on, unrecorded</translation>
    </message>
    <message>
        <source>die Aufzeichnung ist zu neun Zehnteln voll</source>
        <translation>the recording is nine tenths full</translation>
    </message>
    <message>
        <source>in dieser Fahrt wurde nichts getan; die Aufzeichnung „%1“ bleibt, wie sie war</source>
        <translation>nothing was done in this drive; the recording &apos;%1&apos; is kept as it was</translation>
    </message>
    <message>
        <source>die Fahrt ist in „%1“ aufgezeichnet</source>
        <translation>the drive is recorded in &apos;%1&apos;</translation>
    </message>
</context>
</TS>
