<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ObjectKind</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>Formatierter Text</translation>
    </message>
    <message>
        <source>Text art</source>
        <translation>Textgrafik</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
</context>
<context>
    <name>Zarvello</name>
    <message>
        <source>Zarvello</source>
        <translation>Zarvello</translation>
    </message>
    <message>
        <source>Application is Run.</source>
        <translation>Die Anwendung läuft bereits.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Die Version des Programms anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Zarvello, a label designer: lays out labels on the real outline of the label stock and prints them.</source>
        <translation>Zarvello, ein Etikettendesigner: gestaltet Etiketten auf den tatsächlichen Umrissen der Etikettenbögen und druckt sie.</translation>
    </message>
    <message>
        <source>Projects (.zvp) or templates (.zvt) to open.</source>
        <translation>Zu öffnende Projekte (.zvp) oder Vorlagen (.zvt).</translation>
    </message>
    <message>
        <source>zarvello: %1
Try &apos;zarvello --help&apos; for the options.
</source>
        <translation>zarvello: %1
„zarvello --help“ zeigt die Optionen an.
</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Zarvello project: it holds a label body only.</source>
        <translation>„%1“ ist kein Zarvello-Projekt: Die Datei enthält nur eine Etikettenform.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Saving &quot;%1&quot; failed; the file on disk is unchanged.
%2</source>
        <translation>Das Speichern von „%1“ ist fehlgeschlagen; die Datei auf dem Datenträger ist unverändert.
%2</translation>
    </message>
    <message>
        <source>Cannot write the backup &quot;%1&quot;.</source>
        <translation>Die Sicherungskopie „%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The automatic save of &quot;%1&quot; failed; it will be tried again. %2</source>
        <translation>Das automatische Speichern von „%1“ ist fehlgeschlagen; es wird erneut versucht. %2</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The item&apos;s name</source>
        <translation>Name des Elements</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Please wait, still loading ...</source>
        <translation>Bitte warten, wird noch geladen ...</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp)|*.png|All files (*)|*</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.webp)|*.png|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>%1

Your work is still open: save it with File &gt; Save.</source>
        <translation>%1

Ihre Arbeit ist noch geöffnet: Speichern Sie sie mit Datei &gt; Speichern.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: the file does not exist.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>%1

(Support key: %2)</source>
        <translation>%1

(Support-Schlüssel: %2)</translation>
    </message>
    <message>
        <source>An unexpected error stopped the last command:
%1

The details are in %2; send that file with a report of the fault.</source>
        <translation>Ein unerwarteter Fehler hat den letzten Befehl abgebrochen:
%1

Die Einzelheiten stehen in %2; senden Sie diese Datei mit einer Beschreibung des Fehlers ein.</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Zarvello</translation>
    </message>
    <message>
        <source>Zarvello 1.0
A label designer: discs, cards, stickers and covers.</source>
        <translation>Zarvello 1.0
Ein Etikettendesigner: Discs, Karten, Aufkleber und Hüllen.</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Cannot insert the picture &quot;%1&quot;: %2.</source>
        <translation>Das Bild „%1“ kann nicht eingefügt werden: %2.</translation>
    </message>
    <message>
        <source>Paste Style</source>
        <translation>Stil einfügen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>S&amp;ave As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles a&amp;uswählen</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>&amp;Object Tools</source>
        <translation>&amp;Objektwerkzeuge</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Format</translation>
    </message>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projekt</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>&amp;Workspace</source>
        <translation>&amp;Arbeitsbereich</translation>
    </message>
    <message>
        <source>&amp;Rulers</source>
        <translation>&amp;Lineale</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Grid Lines</source>
        <translation>&amp;Rasterlinien</translation>
    </message>
    <message>
        <source>&amp;Last Zoom</source>
        <translation>&amp;Vorherige Zoomstufe</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Text Art</source>
        <translation>Textgrafik</translation>
    </message>
    <message>
        <source>&amp;Rectangle</source>
        <translation>&amp;Rechteck</translation>
    </message>
    <message>
        <source>&amp;Ellipse</source>
        <translation>&amp;Ellipse</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Linie</translation>
    </message>
    <message>
        <source>&amp;Barcode</source>
        <translation>Bar&amp;code</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>&amp;Bild</translation>
    </message>
    <message>
        <source>External...</source>
        <translation>Extern...</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Bildlauf</translation>
    </message>
    <message>
        <source>From &amp;File...</source>
        <translation>Aus &amp;Datei...</translation>
    </message>
    <message>
        <source>Bring To &amp;Front</source>
        <translation>In den &amp;Vordergrund</translation>
    </message>
    <message>
        <source>Send To &amp;Back</source>
        <translation>In den &amp;Hintergrund</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>&amp;Weiter nach vorne</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Weiter nach hin&amp;ten</translation>
    </message>
    <message>
        <source>Flip Horizontal</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertical</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Fit To Label</source>
        <translation>An Etikett anpassen</translation>
    </message>
    <message>
        <source>Crop Image</source>
        <translation>Bild zuschneiden</translation>
    </message>
    <message>
        <source>&amp;Square</source>
        <translation>&amp;Quadrat</translation>
    </message>
    <message>
        <source>&amp;Polygon</source>
        <translation>&amp;Polygon</translation>
    </message>
    <message>
        <source>&amp;Circle</source>
        <translation>&amp;Kreis</translation>
    </message>
    <message>
        <source>Object &amp;Properties</source>
        <translation>&amp;Objekteigenschaften</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Keyboard Shortcuts</source>
        <translation>&amp;Tastenkürzel</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>P&amp;roject Properties</source>
        <translation>P&amp;rojekteigenschaften</translation>
    </message>
    <message>
        <source>&amp;Merge...</source>
        <translation>&amp;Seriendruck...</translation>
    </message>
    <message>
        <source>&amp;Label...</source>
        <translation>&amp;Etikett...</translation>
    </message>
    <message>
        <source>Save Version As Template</source>
        <translation>Version als Vorlage speichern</translation>
    </message>
    <message>
        <source>Cop&amp;y Style</source>
        <translation>&amp;Stil kopieren</translation>
    </message>
    <message>
        <source>Paste St&amp;yle</source>
        <translation>S&amp;til einfügen</translation>
    </message>
    <message>
        <source>&amp;Group</source>
        <translation>&amp;Gruppieren</translation>
    </message>
    <message>
        <source>&amp;Ungroup</source>
        <translation>Gruppierung a&amp;ufheben</translation>
    </message>
    <message>
        <source>Rotate 90° &amp;Left</source>
        <translation>90° nach &amp;links drehen</translation>
    </message>
    <message>
        <source>Rotate 90° &amp;Right</source>
        <translation>90° nach &amp;rechts drehen</translation>
    </message>
    <message>
        <source>Align &amp;Left</source>
        <translation>&amp;Links ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Centre</source>
        <translation>Hori&amp;zontal zentrieren</translation>
    </message>
    <message>
        <source>Align &amp;Right</source>
        <translation>&amp;Rechts ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Top</source>
        <translation>&amp;Oben ausrichten</translation>
    </message>
    <message>
        <source>Align &amp;Middle</source>
        <translation>&amp;Vertikal zentrieren</translation>
    </message>
    <message>
        <source>Align &amp;Bottom</source>
        <translation>&amp;Unten ausrichten</translation>
    </message>
    <message>
        <source>Relative To La&amp;bel</source>
        <translation>Relativ zum &amp;Etikett</translation>
    </message>
    <message>
        <source>Distribute &amp;Horizontally</source>
        <translation>&amp;Horizontal verteilen</translation>
    </message>
    <message>
        <source>Distribute &amp;Vertically</source>
        <translation>Ver&amp;tikal verteilen</translation>
    </message>
    <message>
        <source>Same &amp;Width</source>
        <translation>Gleiche &amp;Breite</translation>
    </message>
    <message>
        <source>Same H&amp;eight</source>
        <translation>Gleiche H&amp;öhe</translation>
    </message>
    <message>
        <source>Same &amp;Size</source>
        <translation>Gleiche &amp;Größe</translation>
    </message>
    <message>
        <source>Centre On La&amp;bel</source>
        <translation>&amp;Auf dem Etikett zentrieren</translation>
    </message>
    <message>
        <source>Predefined Text</source>
        <translation>Vordefinierter Text</translation>
    </message>
    <message>
        <source>Play List</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>File List</source>
        <translation>Dateiliste</translation>
    </message>
    <message>
        <source>Data List</source>
        <translation>Datenliste</translation>
    </message>
    <message>
        <source>Bar Code</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Print Version</source>
        <translation>Version drucken</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>S&amp;nap To Grid</source>
        <translation>Am Raster &amp;einrasten</translation>
    </message>
    <message>
        <source>G&amp;uidelines</source>
        <translation>Hilfsli&amp;nien</translation>
    </message>
    <message>
        <source>Snap To Gu&amp;idelines</source>
        <translation>An Hilfslinien einras&amp;ten</translation>
    </message>
    <message>
        <source>Grid Set&amp;up...</source>
        <translation>Raster einri&amp;chten...</translation>
    </message>
    <message>
        <source>Zoom to %1%</source>
        <translation>Auf %1% zoomen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Recent &amp;Files</source>
        <translation>&amp;Zuletzt geöffnete Dateien</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Palettes</source>
        <translation>&amp;Paletten</translation>
    </message>
    <message>
        <source>&amp;Toolbars</source>
        <translation>&amp;Werkzeugleisten</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Anpassen...</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>In&amp;sert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Effects</source>
        <translation>&amp;Effekte</translation>
    </message>
    <message>
        <source>&amp;Convert To</source>
        <translation>Umwandeln &amp;in</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Über&amp;lappend</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>&amp;Horizontal anordnen</translation>
    </message>
    <message>
        <source>&amp;Tile Vertically</source>
        <translation>&amp;Vertikal anordnen</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>Alle &amp;minimieren</translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation>&amp;Anordnen</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Object Tools</source>
        <translation>Objektwerkzeuge</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Workspace</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>&amp;Ausrichten</translation>
    </message>
    <message>
        <source>Zarvello Project (*.zvp)|*.zvp|Zarvello Template (*.zvt)|*.zvt</source>
        <translation>Zarvello-Projekt (*.zvp)|*.zvp|Zarvello-Vorlage (*.zvt)|*.zvt</translation>
    </message>
    <message>
        <source>Zarvello Template (*.zvt)|*.zvt</source>
        <translation>Zarvello-Vorlage (*.zvt)|*.zvt</translation>
    </message>
    <message>
        <source>Delete the item &quot;%1&quot; with its labels and their versions?</source>
        <translation>Das Element „%1“ mit seinen Etiketten und deren Versionen löschen?</translation>
    </message>
    <message>
        <source>Delete the label &quot;%1&quot; with its versions?</source>
        <translation>Das Etikett „%1“ mit seinen Versionen löschen?</translation>
    </message>
    <message>
        <source>Delete the version &quot;%1&quot;?</source>
        <translation>Die Version „%1“ löschen?</translation>
    </message>
    <message>
        <source>New Object</source>
        <translation>Neues Element</translation>
    </message>
    <message>
        <source>New Label</source>
        <translation>Neues Etikett</translation>
    </message>
    <message>
        <source>New Version</source>
        <translation>Neue Version</translation>
    </message>
    <message>
        <source>Blank...</source>
        <translation>Leer...</translation>
    </message>
    <message>
        <source>As Copy...</source>
        <translation>Als Kopie...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Project Properties</source>
        <translation>Projekteigenschaften</translation>
    </message>
    <message>
        <source>Object Properties</source>
        <translation>Objekteigenschaften</translation>
    </message>
    <message>
        <source>Label Properties</source>
        <translation>Etiketteneigenschaften</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Version Properties</source>
        <translation>Versionseigenschaften</translation>
    </message>
    <message>
        <source>Save Project?</source>
        <translation>Projekt speichern?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Cannot export &quot;%1&quot;.
%2</source>
        <translation>„%1“ kann nicht exportiert werden.
%2</translation>
    </message>
    <message>
        <source>Units:</source>
        <translation>Einheiten:</translation>
    </message>
    <message>
        <source>Metrics</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>Nudge Step:</source>
        <translation>Verschiebeschritt:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Auto save every</source>
        <translation>Automatisch speichern alle</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Minutes between automatic saves; 0 turns them off</source>
        <translation>Minuten zwischen automatischen Speicherungen; 0 schaltet sie ab</translation>
    </message>
    <message>
        <source>Make backup on save</source>
        <translation>Beim Speichern eine Sicherungskopie anlegen</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Launch Wizard on startup</source>
        <translation>Assistenten beim Start öffnen</translation>
    </message>
    <message>
        <source>Undo steps:</source>
        <translation>Rückgängig-Schritte:</translation>
    </message>
    <message>
        <source>How many changes Undo can take back</source>
        <translation>Wie viele Änderungen rückgängig gemacht werden können</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Wie im System</translation>
    </message>
    <message>
        <source>Takes effect when Zarvello starts again</source>
        <translation>Wird beim nächsten Start von Zarvello wirksam</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Raster anzeigen</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Am Raster einrasten</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Hilfslinien</translation>
    </message>
    <message>
        <source>Show guidelines</source>
        <translation>Hilfslinien anzeigen</translation>
    </message>
    <message>
        <source>Snap to guidelines</source>
        <translation>An Hilfslinien einrasten</translation>
    </message>
    <message>
        <source>Show rulers</source>
        <translation>Lineale anzeigen</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Precision:</source>
        <translation>Genauigkeit:</translation>
    </message>
    <message>
        <source>Grid and Guidelines</source>
        <translation>Raster und Hilfslinien</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Zarvello stock</source>
        <translation>Zarvello-Bögen</translation>
    </message>
    <message>
        <source>Printable</source>
        <translation>Druckbar</translation>
    </message>
    <message>
        <source>Search by maker, part number, size or kind</source>
        <translation>Nach Hersteller, Artikelnummer, Größe oder Art suchen</translation>
    </message>
    <message>
        <source>By maker</source>
        <translation>Nach Hersteller</translation>
    </message>
    <message>
        <source>By kind</source>
        <translation>Nach Art</translation>
    </message>
    <message>
        <source>New Stock...</source>
        <translation>Neuer Bogen...</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>Gruppieren:</translation>
    </message>
    <message>
        <source>Page Preview:</source>
        <translation>Seitenvorschau:</translation>
    </message>
    <message>
        <source>Sheet:</source>
        <translation>Bogen:</translation>
    </message>
    <message>
        <source>Template:</source>
        <translation>Vorlage:</translation>
    </message>
    <message>
        <source>%1 kinds of label stock</source>
        <translation>%1 Sorten Etikettenbögen</translation>
    </message>
    <message>
        <source>%1 of %2 kinds of label stock match</source>
        <translation>%1 von %2 Sorten Etikettenbögen passen</translation>
    </message>
    <message>
        <source>Enter a name for the label and choose its stock.</source>
        <translation>Geben Sie einen Namen für das Etikett ein und wählen Sie seinen Etikettenbogen.</translation>
    </message>
    <message>
        <source>Enter a name for the label.</source>
        <translation>Geben Sie einen Namen für das Etikett ein.</translation>
    </message>
    <message>
        <source>Choose the label&apos;s stock.</source>
        <translation>Wählen Sie den Etikettenbogen für das Etikett.</translation>
    </message>
    <message>
        <source> Select Project Template</source>
        <translation> Projektvorlage auswählen</translation>
    </message>
    <message>
        <source>Types</source>
        <translation>Typen</translation>
    </message>
    <message>
        <source>Themes</source>
        <translation>Themen</translation>
    </message>
    <message>
        <source>Available templates:</source>
        <translation>Verfügbare Vorlagen:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Blank label on a stock...</source>
        <translation>Leeres Etikett auf einem Bogen...</translation>
    </message>
    <message>
        <source>Start with an empty label on a sheet of the label stock catalogue</source>
        <translation>Mit einem leeren Etikett auf einem Bogen aus dem Katalog der Etikettenbögen beginnen</translation>
    </message>
    <message>
        <source>Blank Label</source>
        <translation>Leeres Etikett</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 Bytes)</translation>
    </message>
    <message>
        <source>Project properties</source>
        <translation>Projekteigenschaften</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Executable</source>
        <translation>Ausführbar</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Versteckt</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Eigentümer:</translation>
    </message>
    <message>
        <source>Permissions:</source>
        <translation>Berechtigungen:</translation>
    </message>
    <message>
        <source>Created:</source>
        <translation>Erstellt:</translation>
    </message>
    <message>
        <source>Modified:</source>
        <translation>Geändert:</translation>
    </message>
    <message>
        <source>Accessed:</source>
        <translation>Letzter Zugriff:</translation>
    </message>
    <message>
        <source>Attributes:</source>
        <translation>Attribute:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Thema:</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Autor:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Keywords:</source>
        <translation>Stichwörter:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Kommentare:</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
    <message>
        <source>Zarvello Project</source>
        <translation>Zarvello-Projekt</translation>
    </message>
    <message>
        <source>Zarvello Template</source>
        <translation>Zarvello-Vorlage</translation>
    </message>
    <message>
        <source>%1 (group %2)</source>
        <translation>%1 (Gruppe %2)</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>New Label Stock</source>
        <translation>Neuer Etikettenbogen</translation>
    </message>
    <message>
        <source>The maker, as on the box</source>
        <translation>Der Hersteller, wie auf der Packung</translation>
    </message>
    <message>
        <source>The part number</source>
        <translation>Die Artikelnummer</translation>
    </message>
    <message>
        <source>What the labels are for</source>
        <translation>Wofür die Etiketten gedacht sind</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <source>Maker:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Part:</source>
        <translation>Artikelnummer:</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Rund</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Disc with hole</source>
        <translation>Scheibe mit Loch</translation>
    </message>
    <message>
        <source>Corner radius:</source>
        <translation>Eckenradius:</translation>
    </message>
    <message>
        <source>Hole diameter:</source>
        <translation>Lochdurchmesser:</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Shape:</source>
        <translation>Form:</translation>
    </message>
    <message>
        <source>Other size</source>
        <translation>Andere Größe</translation>
    </message>
    <message>
        <source>Sheet</source>
        <translation>Bogen</translation>
    </message>
    <message>
        <source>across, </source>
        <translation>nebeneinander, </translation>
    </message>
    <message>
        <source>Labels:</source>
        <translation>Etiketten:</translation>
    </message>
    <message>
        <source>First label from left, top:</source>
        <translation>Erstes Etikett von links, von oben:</translation>
    </message>
    <message>
        <source>Pitch across, down:</source>
        <translation>Abstand waagerecht, senkrecht:</translation>
    </message>
    <message>
        <source>Paper:</source>
        <translation>Papier:</translation>
    </message>
    <message>
        <source>Paper width, height:</source>
        <translation>Papierbreite, Papierhöhe:</translation>
    </message>
    <message>
        <source>Saved in %1</source>
        <translation>Gespeichert in %1</translation>
    </message>
    <message>
        <source>Give the stock its maker and part number.</source>
        <translation>Geben Sie Hersteller und Artikelnummer des Bogens an.</translation>
    </message>
    <message>
        <source>The hole must be smaller than the disc.</source>
        <translation>Das Loch muss kleiner als die Scheibe sein.</translation>
    </message>
    <message>
        <source>The labels overlap: the pitch is smaller than the label.</source>
        <translation>Die Etiketten überlappen sich: Der Abstand ist kleiner als das Etikett.</translation>
    </message>
    <message>
        <source>Some labels run off the paper.</source>
        <translation>Einige Etiketten ragen über das Papier hinaus.</translation>
    </message>
    <message>
        <source>Diameter:</source>
        <translation>Durchmesser:</translation>
    </message>
    <message>
        <source>%1 is already in the catalogue; give yours another part number.</source>
        <translation>%1 ist bereits im Katalog; geben Sie Ihrem Bogen eine andere Artikelnummer.</translation>
    </message>
    <message>
        <source>Replace your stock %1?</source>
        <translation>Ihren Bogen %1 ersetzen?</translation>
    </message>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Version properties</source>
        <translation>Versionseigenschaften</translation>
    </message>
    <message>
        <source>  Background  </source>
        <translation>  Hintergrund  </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Einfarbig</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Pictures (%1);;All files (*)</source>
        <translation>Bilder (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Image Effects</source>
        <translation>Bildeffekte</translation>
    </message>
    <message>
        <source>Natural size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Stretch to the box</source>
        <translation>Auf den Rahmen strecken</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
    <message>
        <source>Applying the effect to the picture...</source>
        <translation>Der Effekt wird auf das Bild angewendet...</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>Transformieren</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Reihenfolge</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Ecken</translation>
    </message>
    <message>
        <source>Point position:</source>
        <translation>Punktposition:</translation>
    </message>
    <message>
        <source>Outline Style</source>
        <translation>Konturstil</translation>
    </message>
    <message>
        <source>Outline Width</source>
        <translation>Konturstärke</translation>
    </message>
    <message>
        <source>Outline Colour</source>
        <translation>Konturfarbe</translation>
    </message>
    <message>
        <source>Outline Opacity</source>
        <translation>Deckkraft der Kontur</translation>
    </message>
    <message>
        <source>Filling</source>
        <translation>Füllung</translation>
    </message>
    <message>
        <source>Fill Colour</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Second Fill Colour</source>
        <translation>Zweite Füllfarbe</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Deckkraft der Füllung</translation>
    </message>
    <message>
        <source>Second Fill Opacity</source>
        <translation>Deckkraft der zweiten Füllfarbe</translation>
    </message>
    <message>
        <source>Blend</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Blend Angle</source>
        <translation>Verlaufswinkel</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Tiling</source>
        <translation>Kachelung</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Shadow Colour</source>
        <translation>Schattenfarbe</translation>
    </message>
    <message>
        <source>Second Shadow Colour</source>
        <translation>Zweite Schattenfarbe</translation>
    </message>
    <message>
        <source>Shadow Opacity</source>
        <translation>Deckkraft des Schattens</translation>
    </message>
    <message>
        <source>Second Shadow Opacity</source>
        <translation>Deckkraft der zweiten Schattenfarbe</translation>
    </message>
    <message>
        <source>Shadow Blend</source>
        <translation>Schattenverlauf</translation>
    </message>
    <message>
        <source>Shadow Blend Angle</source>
        <translation>Winkel des Schattenverlaufs</translation>
    </message>
    <message>
        <source>Shadow Pattern</source>
        <translation>Schattenmuster</translation>
    </message>
    <message>
        <source>Shadow Tiling</source>
        <translation>Kachelung des Schattens</translation>
    </message>
    <message>
        <source>Shadow Offset</source>
        <translation>Schattenversatz</translation>
    </message>
    <message>
        <source>Shadow Angle</source>
        <translation>Schattenwinkel</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Picture Effect</source>
        <translation>Bildeffekt</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>the file cannot be opened</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>it is not a picture in a format Zarvello reads (%1)</source>
        <translation>es ist kein Bild in einem Format, das Zarvello lesen kann (%1)</translation>
    </message>
    <message>
        <source>the picture is damaged or incomplete (%1)</source>
        <translation>das Bild ist beschädigt oder unvollständig (%1)</translation>
    </message>
    <message>
        <source>Move Point</source>
        <translation>Punkt verschieben</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Convert To Polygon</source>
        <translation>In Polygon umwandeln</translation>
    </message>
    <message>
        <source>Convert To Ellipse</source>
        <translation>In Ellipse umwandeln</translation>
    </message>
    <message>
        <source>Convert To Rectangle</source>
        <translation>In Rechteck umwandeln</translation>
    </message>
    <message>
        <source>The file could not be read</source>
        <translation>Die Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The sector chain of %1 is broken</source>
        <translation>Die Sektorkette %1 ist unterbrochen</translation>
    </message>
    <message>
        <source>The sector chain of %1 runs beyond the end of the file (sector %2)</source>
        <translation>Die Sektorkette %1 reicht über das Dateiende hinaus (Sektor %2)</translation>
    </message>
    <message>
        <source>The sector chain of %1 runs into the allocation table (sector %2)</source>
        <translation>Die Sektorkette %1 läuft in die Zuordnungstabelle hinein (Sektor %2)</translation>
    </message>
    <message>
        <source>The sector chain of %1 loops or shares sector %2</source>
        <translation>Die Sektorkette %1 bildet eine Schleife oder teilt sich Sektor %2</translation>
    </message>
    <message>
        <source>The mini sector chain of %1 is broken</source>
        <translation>Die Mini-Sektorkette %1 ist unterbrochen</translation>
    </message>
    <message>
        <source>The mini sector chain of %1 runs beyond the mini stream (sector %2)</source>
        <translation>Die Mini-Sektorkette %1 reicht über den Mini-Datenstrom hinaus (Sektor %2)</translation>
    </message>
    <message>
        <source>The mini sector chain of %1 loops or shares sector %2</source>
        <translation>Die Mini-Sektorkette %1 bildet eine Schleife oder teilt sich Sektor %2</translation>
    </message>
    <message>
        <source>The file is too short to be a compound file</source>
        <translation>Die Datei ist zu kurz für eine Verbunddatei</translation>
    </message>
    <message>
        <source>The file is not a compound file (no signature)</source>
        <translation>Die Datei ist keine Verbunddatei (keine Signatur)</translation>
    </message>
    <message>
        <source>Unsupported compound file version %1</source>
        <translation>Nicht unterstützte Version %1 der Verbunddatei</translation>
    </message>
    <message>
        <source>The compound file has a wrong byte order mark</source>
        <translation>Die Verbunddatei hat eine falsche Byte-Reihenfolge-Markierung</translation>
    </message>
    <message>
        <source>The compound file has a wrong sector size (shift %1)</source>
        <translation>Die Verbunddatei hat eine falsche Sektorgröße (Verschiebung %1)</translation>
    </message>
    <message>
        <source>The compound file has a wrong mini sector size</source>
        <translation>Die Verbunddatei hat eine falsche Mini-Sektorgröße</translation>
    </message>
    <message>
        <source>The compound file has a wrong mini stream cutoff</source>
        <translation>Die Verbunddatei hat eine falsche Grenze für den Mini-Datenstrom</translation>
    </message>
    <message>
        <source>The compound file is too large</source>
        <translation>Die Verbunddatei ist zu groß</translation>
    </message>
    <message>
        <source>The allocation table is larger than the file</source>
        <translation>Die Zuordnungstabelle ist größer als die Datei</translation>
    </message>
    <message>
        <source>The allocation table index is larger than the file</source>
        <translation>Der Index der Zuordnungstabelle ist größer als die Datei</translation>
    </message>
    <message>
        <source>The allocation table index is cut short</source>
        <translation>Der Index der Zuordnungstabelle bricht vorzeitig ab</translation>
    </message>
    <message>
        <source>The allocation table index loops at sector %1</source>
        <translation>Der Index der Zuordnungstabelle bildet bei Sektor %1 eine Schleife</translation>
    </message>
    <message>
        <source>An allocation table sector lies beyond the end of the file (sector %1)</source>
        <translation>Ein Sektor der Zuordnungstabelle liegt hinter dem Dateiende (Sektor %1)</translation>
    </message>
    <message>
        <source>Allocation table sector %1 is listed twice</source>
        <translation>Der Sektor %1 der Zuordnungstabelle ist doppelt aufgeführt</translation>
    </message>
    <message>
        <source>the directory</source>
        <translation>des Verzeichnisses</translation>
    </message>
    <message>
        <source>The compound file has no directory</source>
        <translation>Die Verbunddatei hat kein Verzeichnis</translation>
    </message>
    <message>
        <source>The directory is too large</source>
        <translation>Das Verzeichnis ist zu groß</translation>
    </message>
    <message>
        <source>The first directory entry is not the root</source>
        <translation>Der erste Verzeichniseintrag ist nicht die Wurzel</translation>
    </message>
    <message>
        <source>the mini allocation table</source>
        <translation>der Mini-Zuordnungstabelle</translation>
    </message>
    <message>
        <source>the mini stream</source>
        <translation>des Mini-Datenstroms</translation>
    </message>
    <message>
        <source>The mini stream is larger than its sector chain</source>
        <translation>Der Mini-Datenstrom ist größer als seine Sektorkette</translation>
    </message>
    <message>
        <source>A directory entry has a name of wrong length</source>
        <translation>Ein Verzeichniseintrag hat einen Namen mit falscher Länge</translation>
    </message>
    <message>
        <source>A directory entry refers to entry %1, which does not exist</source>
        <translation>Ein Verzeichniseintrag verweist auf den Eintrag %1, den es nicht gibt</translation>
    </message>
    <message>
        <source>Directory entry %1 is referred to more than once</source>
        <translation>Auf den Verzeichniseintrag %1 wird mehrfach verwiesen</translation>
    </message>
    <message>
        <source>A directory entry refers to entry %1, which is not in use</source>
        <translation>Ein Verzeichniseintrag verweist auf den Eintrag %1, der nicht belegt ist</translation>
    </message>
    <message>
        <source>Directory entry %1 has no name</source>
        <translation>Der Verzeichniseintrag %1 hat keinen Namen</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; occurs twice in one storage</source>
        <translation>Der Name „%1“ kommt in einem Speicher zweimal vor</translation>
    </message>
    <message>
        <source>stream &quot;%1&quot;</source>
        <translation>des Datenstroms „%1“</translation>
    </message>
    <message>
        <source>The stream &quot;%1&quot; is larger than its sector chain</source>
        <translation>Der Datenstrom „%1“ ist größer als seine Sektorkette</translation>
    </message>
    <message>
        <source>The stream &quot;%1&quot; is larger than the file</source>
        <translation>Der Datenstrom „%1“ ist größer als die Datei</translation>
    </message>
    <message>
        <source>Not enough memory to open the compound file</source>
        <translation>Nicht genügend Arbeitsspeicher, um die Verbunddatei zu öffnen</translation>
    </message>
    <message>
        <source>The symbolic links of &quot;%1&quot; form a loop</source>
        <translation>Die symbolischen Verknüpfungen von „%1“ bilden eine Schleife</translation>
    </message>
    <message>
        <source>The folder of &quot;%1&quot; does not exist</source>
        <translation>Der Ordner von „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in use</source>
        <translation>„%1“ wird gerade verwendet</translation>
    </message>
    <message>
        <source>Cannot write in the folder of &quot;%1&quot;: %2</source>
        <translation>Im Ordner von „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>A compound file can only be created for writing</source>
        <translation>Eine Verbunddatei kann nur zum Schreiben erstellt werden</translation>
    </message>
    <message>
        <source>A compound file can only be opened for reading</source>
        <translation>Eine Verbunddatei kann nur zum Lesen geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file</source>
        <translation>„%1“ ist keine Datei</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Fehler beim Lesen des Datenstroms</translation>
    </message>
    <message>
        <source>Invalid object in loading queue</source>
        <translation>Ungültiges Objekt in der Ladewarteschlange</translation>
    </message>
    <message>
        <source>version %1, object %2</source>
        <translation>Version %1, Objekt %2</translation>
    </message>
    <message>
        <source>%1 cannot be saved: the folder %2 does not exist. Choose another folder.</source>
        <translation>%1 kann nicht gespeichert werden: Der Ordner %2 existiert nicht. Wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>%1 cannot be saved: %2.</source>
        <translation>%1 kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>%1 does not exist: it may have been moved, renamed or deleted.</source>
        <translation>%1 existiert nicht: Die Datei wurde möglicherweise verschoben, umbenannt oder gelöscht.</translation>
    </message>
    <message>
        <source>%1 is not a Zarvello file: %2.</source>
        <translation>%1 ist keine Zarvello-Datei: %2.</translation>
    </message>
    <message>
        <source>%1 is damaged and cannot be opened: %2. Open a copy saved earlier, if you have one.</source>
        <translation>%1 ist beschädigt und kann nicht geöffnet werden: %2. Öffnen Sie eine früher gespeicherte Kopie, falls Sie eine haben.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2.</source>
        <translation>%1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Versatz:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Winkel:</translation>
    </message>
    <message>
        <source>Other Colors...</source>
        <translation>Weitere Farben...</translation>
    </message>
    <message>
        <source>No Color</source>
        <translation>Keine Farbe</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Alpha:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>&amp;Layers</source>
        <translation>Ebe&amp;nen</translation>
    </message>
    <message>
        <source>&amp;Image Library</source>
        <translation>&amp;Bildbibliothek</translation>
    </message>
    <message>
        <source>&amp;Filling</source>
        <translation>&amp;Füllung</translation>
    </message>
    <message>
        <source>&amp;Outline</source>
        <translation>&amp;Kontur</translation>
    </message>
    <message>
        <source>&amp;Shadow</source>
        <translation>&amp;Schatten</translation>
    </message>
    <message>
        <source>&amp;Text Style</source>
        <translation>&amp;Textstil</translation>
    </message>
    <message>
        <source>Text &amp;Effects</source>
        <translation>Te&amp;xteffekte</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;Allgemein</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>&amp;Other...</source>
        <translation>&amp;Andere...</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.gif);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Not Line</source>
        <translation>Keine Linie</translation>
    </message>
    <message>
        <source>Zarvello Help</source>
        <translation>Zarvello-Hilfe</translation>
    </message>
    <message>
        <source>Search the guide</source>
        <translation>Im Handbuch suchen</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Object properties</source>
        <translation>Objekteigenschaften</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Ebene 1</translation>
    </message>
    <message>
        <source>Layer 2</source>
        <translation>Ebene 2</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Object:</source>
        <translation>Objekt:</translation>
    </message>
    <message>
        <source>Layer:</source>
        <translation>Ebene:</translation>
    </message>
    <message>
        <source> Location</source>
        <translation> Position</translation>
    </message>
    <message>
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>y:</source>
        <translation>y:</translation>
    </message>
    <message>
        <source>width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Round corners</source>
        <translation>Abgerundete Ecken</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Text effect</source>
        <translation>Texteffekt</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Roll up</source>
        <translation>Einklappen</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Ausklappen</translation>
    </message>
    <message>
        <source>Patterns</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Ebenen</translation>
    </message>
    <message>
        <source>Choose the folder of pictures</source>
        <translation>Bilderordner wählen</translation>
    </message>
    <message>
        <source>Double-click a picture to place it on the label</source>
        <translation>Doppelklicken Sie auf ein Bild, um es auf dem Etikett zu platzieren</translation>
    </message>
    <message>
        <source>Image Library</source>
        <translation>Bildbibliothek</translation>
    </message>
    <message>
        <source>Barcode — %1</source>
        <translation>Barcode — %1</translation>
    </message>
    <message>
        <source>Folder UP</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source> Rotation </source>
        <translation> Drehung </translation>
    </message>
    <message>
        <source> Location </source>
        <translation> Position </translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Ebene</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Perspective Left</source>
        <translation>Perspektive links</translation>
    </message>
    <message>
        <source>Perspective Right</source>
        <translation>Perspektive rechts</translation>
    </message>
    <message>
        <source>Perspective Bottom</source>
        <translation>Perspektive unten</translation>
    </message>
    <message>
        <source>Perspective Top</source>
        <translation>Perspektive oben</translation>
    </message>
    <message>
        <source>Inflate</source>
        <translation>Aufblähen</translation>
    </message>
    <message>
        <source>Squeeze</source>
        <translation>Zusammendrücken</translation>
    </message>
    <message>
        <source>Round Top</source>
        <translation>Oben abgerundet</translation>
    </message>
    <message>
        <source>Round Bottom</source>
        <translation>Unten abgerundet</translation>
    </message>
    <message>
        <source>Arch Top</source>
        <translation>Oben gewölbt</translation>
    </message>
    <message>
        <source>Arch Bottom</source>
        <translation>Unten gewölbt</translation>
    </message>
    <message>
        <source>Arch Up</source>
        <translation>Wölbung nach oben</translation>
    </message>
    <message>
        <source>Arch Down</source>
        <translation>Wölbung nach unten</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Schriftgröße wählen</translation>
    </message>
    <message>
        <source>Character format</source>
        <translation>Zeichenformat</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Align Left</source>
        <translation>Links ausrichten</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>Align Right</source>
        <translation>Rechts ausrichten</translation>
    </message>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Bold (Ctrl+B)</source>
        <translation>Fett (Strg+B)</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Italic (Ctrl+I)</source>
        <translation>Kursiv (Strg+I)</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Underline (Ctrl+U)</source>
        <translation>Unterstrichen (Strg+U)</translation>
    </message>
    <message>
        <source>Insert field</source>
        <translation>Feld einfügen</translation>
    </message>
    <message>
        <source>Insert a field of the merge data at the cursor</source>
        <translation>Ein Feld der Seriendruckdaten an der Cursorposition einfügen</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Textstil</translation>
    </message>
    <message>
        <source>Typing</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Text Format</source>
        <translation>Textformat</translation>
    </message>
    <message>
        <source>Code 128 takes letters, digits and punctuation (Latin-1 characters)</source>
        <translation>Code 128 akzeptiert Buchstaben, Ziffern und Satzzeichen (Latin-1-Zeichen)</translation>
    </message>
    <message>
        <source>GS1-128 takes application identifiers in brackets, each followed by its data, e.g. (01)09501101530003(10)ABC123</source>
        <translation>GS1-128 akzeptiert Datenbezeichner in Klammern, jeweils gefolgt von ihren Daten, z. B. (01)09501101530003(10)ABC123</translation>
    </message>
    <message>
        <source>EAN-13 takes 12 digits, or 13 with the check digit; an add-on of 2 or 5 digits follows a +</source>
        <translation>EAN-13 akzeptiert 12 Ziffern oder 13 mit der Prüfziffer; ein Zusatzcode aus 2 oder 5 Ziffern folgt nach einem +</translation>
    </message>
    <message>
        <source>EAN-8 takes 7 digits, or 8 with the check digit; an add-on of 2 or 5 digits follows a +</source>
        <translation>EAN-8 akzeptiert 7 Ziffern oder 8 mit der Prüfziffer; ein Zusatzcode aus 2 oder 5 Ziffern folgt nach einem +</translation>
    </message>
    <message>
        <source>UPC-A takes 11 digits, or 12 with the check digit; an add-on of 2 or 5 digits follows a +</source>
        <translation>UPC-A akzeptiert 11 Ziffern oder 12 mit der Prüfziffer; ein Zusatzcode aus 2 oder 5 Ziffern folgt nach einem +</translation>
    </message>
    <message>
        <source>UPC-E takes 6 digits, 7 with the number system (0 or 1) in front, or 8 with the check digit; an add-on of 2 or 5 digits follows a +</source>
        <translation>UPC-E akzeptiert 6 Ziffern, 7 mit vorangestelltem Nummernsystem (0 oder 1) oder 8 mit der Prüfziffer; ein Zusatzcode aus 2 oder 5 Ziffern folgt nach einem +</translation>
    </message>
    <message>
        <source>Code 39 takes capital letters, digits, space and - . $ / + %</source>
        <translation>Code 39 akzeptiert Großbuchstaben, Ziffern, Leerzeichen und - . $ / + %</translation>
    </message>
    <message>
        <source>ITF-14 takes 13 digits, or 14 with the check digit</source>
        <translation>ITF-14 akzeptiert 13 Ziffern oder 14 mit der Prüfziffer</translation>
    </message>
    <message>
        <source>Codabar takes digits and - $ : / . + between a start and a stop letter A to D, e.g. A40156B</source>
        <translation>Codabar akzeptiert Ziffern und - $ : / . + zwischen einem Start- und einem Stoppbuchstaben A bis D, z. B. A40156B</translation>
    </message>
    <message>
        <source>A QR Code takes any text</source>
        <translation>QR Code akzeptiert beliebigen Text</translation>
    </message>
    <message>
        <source>A Micro QR Code takes up to 35 digits or 21 letters and digits</source>
        <translation>Micro QR Code akzeptiert bis zu 35 Ziffern oder 21 Buchstaben und Ziffern</translation>
    </message>
    <message>
        <source>A Data Matrix takes any text</source>
        <translation>Data Matrix akzeptiert beliebigen Text</translation>
    </message>
    <message>
        <source>A GS1 Data Matrix takes application identifiers in brackets, each followed by its data, e.g. (01)09501101530003</source>
        <translation>GS1 Data Matrix akzeptiert Datenbezeichner in Klammern, jeweils gefolgt von ihren Daten, z. B. (01)09501101530003</translation>
    </message>
    <message>
        <source>A PDF417 takes any text</source>
        <translation>PDF417 akzeptiert beliebigen Text</translation>
    </message>
    <message>
        <source>An Aztec Code takes any text</source>
        <translation>Aztec Code akzeptiert beliebigen Text</translation>
    </message>
    <message>
        <source>%1 takes what the symbology allows</source>
        <translation>%1 akzeptiert, was die Symbologie zulässt</translation>
    </message>
    <message>
        <source>The data is too long for a %1</source>
        <translation>Die Daten sind für %1 zu lang</translation>
    </message>
    <message>
        <source>The data is too long for a %1 at this error-correction level</source>
        <translation>Die Daten sind für %1 bei dieser Fehlerkorrekturstufe zu lang</translation>
    </message>
    <message>
        <source>The check digit is wrong. %1</source>
        <translation>Die Prüfziffer ist falsch. %1</translation>
    </message>
    <message>
        <source>The %1 cannot be made with these settings</source>
        <translation>%1 kann mit diesen Einstellungen nicht erzeugt werden</translation>
    </message>
    <message>
        <source>The barcode library libzint is version %1.%2.%3; barcodes need 2.11 or later.</source>
        <translation>Die Barcode-Bibliothek libzint hat die Version %1.%2.%3; Barcodes benötigen 2.11 oder neuer.</translation>
    </message>
    <message>
        <source>the barcode settings are not readable (%1)</source>
        <translation>die Barcode-Einstellungen sind nicht lesbar (%1)</translation>
    </message>
    <message>
        <source>the barcode kind &quot;%1&quot; is unknown</source>
        <translation>die Barcode-Art „%1“ ist unbekannt</translation>
    </message>
    <message>
        <source>the barcode has no data</source>
        <translation>der Barcode enthält keine Daten</translation>
    </message>
    <message>
        <source>There is no barcode kind &quot;%1&quot;.</source>
        <translation>Es gibt keine Barcode-Art „%1“.</translation>
    </message>
    <message>
        <source>Type the data of the %1. %2.</source>
        <translation>Geben Sie die Daten für %1 ein. %2.</translation>
    </message>
    <message>
        <source>There is not enough memory to make the barcode.</source>
        <translation>Es ist nicht genügend Arbeitsspeicher vorhanden, um den Barcode zu erzeugen.</translation>
    </message>
    <message>
        <source>The data is too long for a %1.</source>
        <translation>Die Daten sind für %1 zu lang.</translation>
    </message>
    <message>
        <source>Human-readable text</source>
        <translation>Klarschrift</translation>
    </message>
    <message>
        <source>Check digit</source>
        <translation>Prüfziffer</translation>
    </message>
    <message>
        <source>Quiet zones</source>
        <translation>Ruhezonen</translation>
    </message>
    <message>
        <source>Fit to frame</source>
        <translation>An Rahmen anpassen</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Art:</translation>
    </message>
    <message>
        <source>&amp;Data:</source>
        <translation>&amp;Daten:</translation>
    </message>
    <message>
        <source>&amp;Error correction:</source>
        <translation>&amp;Fehlerkorrektur:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>&amp;Module width:</source>
        <translation>&amp;Modulbreite:</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>&amp;Schrift:</translation>
    </message>
    <message>
        <source>Barcode Kind</source>
        <translation>Barcode-Art</translation>
    </message>
    <message>
        <source>Barcode Data</source>
        <translation>Barcode-Daten</translation>
    </message>
    <message>
        <source>Barcode Text</source>
        <translation>Barcode-Klarschrift</translation>
    </message>
    <message>
        <source>Check Digit</source>
        <translation>Prüfziffer</translation>
    </message>
    <message>
        <source>Error Correction</source>
        <translation>Fehlerkorrektur</translation>
    </message>
    <message>
        <source>Barcode Size</source>
        <translation>Barcode-Größe</translation>
    </message>
    <message>
        <source>Quiet Zones</source>
        <translation>Ruhezonen</translation>
    </message>
    <message>
        <source>Module Width</source>
        <translation>Modulbreite</translation>
    </message>
    <message>
        <source>Barcode Font</source>
        <translation>Barcode-Schrift</translation>
    </message>
    <message>
        <source>The bars of the %1 were rounded to whole printer dots: it is %2 % wider.</source>
        <translation>Die Balken von %1 wurden auf ganze Druckerpunkte gerundet: Der Code ist %2 % breiter.</translation>
    </message>
    <message>
        <source>The bars of the %1 were rounded to whole printer dots: it is %2 % narrower.</source>
        <translation>Die Balken von %1 wurden auf ganze Druckerpunkte gerundet: Der Code ist %2 % schmaler.</translation>
    </message>
    <message>
        <source>rich text nested deeper than %1 groups</source>
        <translation>formatierter Text, der tiefer als %1 Gruppen verschachtelt ist</translation>
    </message>
    <message>
        <source>rich text larger than %1 MB</source>
        <translation>formatierter Text, der größer als %1 MB ist</translation>
    </message>
    <message>
        <source>rich text that starts like RTF but is none</source>
        <translation>Text, der wie RTF beginnt, aber keines ist</translation>
    </message>
    <message>
        <source>Text Effect</source>
        <translation>Texteffekt</translation>
    </message>
    <message>
        <source>Align Centre</source>
        <translation>Horizontal zentrieren</translation>
    </message>
    <message>
        <source>Align Top</source>
        <translation>Oben ausrichten</translation>
    </message>
    <message>
        <source>Align Middle</source>
        <translation>Vertikal zentrieren</translation>
    </message>
    <message>
        <source>Align Bottom</source>
        <translation>Unten ausrichten</translation>
    </message>
    <message>
        <source>Distribute Horizontally</source>
        <translation>Horizontal verteilen</translation>
    </message>
    <message>
        <source>Distribute Vertically</source>
        <translation>Vertikal verteilen</translation>
    </message>
    <message>
        <source>Same Size</source>
        <translation>Gleiche Größe</translation>
    </message>
    <message>
        <source>Same Width</source>
        <translation>Gleiche Breite</translation>
    </message>
    <message>
        <source>Same Height</source>
        <translation>Gleiche Höhe</translation>
    </message>
    <message>
        <source>Centre On Label</source>
        <translation>Auf dem Etikett zentrieren</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppieren</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Gruppierung aufheben</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Draw Text</source>
        <translation>Text zeichnen</translation>
    </message>
    <message>
        <source>Draw Text Art</source>
        <translation>Textgrafik zeichnen</translation>
    </message>
    <message>
        <source>Draw Rectangle</source>
        <translation>Rechteck zeichnen</translation>
    </message>
    <message>
        <source>Draw Ellipse</source>
        <translation>Ellipse zeichnen</translation>
    </message>
    <message>
        <source>Draw Line</source>
        <translation>Linie zeichnen</translation>
    </message>
    <message>
        <source>Draw Polygon</source>
        <translation>Polygon zeichnen</translation>
    </message>
    <message>
        <source>Insert Picture</source>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>Insert Barcode</source>
        <translation>Barcode einfügen</translation>
    </message>
    <message>
        <source>Skew</source>
        <translation>Neigen</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>In den Vordergrund</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>In den Hintergrund</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Weiter nach vorne</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Weiter nach hinten</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Convert To</source>
        <translation>Umwandeln in</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Cannot paste the picture: the picture on the clipboard cannot be read.</source>
        <translation>Das Bild kann nicht eingefügt werden: Das Bild in der Zwischenablage kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Bring To Front</source>
        <translation>In den Vordergrund</translation>
    </message>
    <message>
        <source>Send To Back</source>
        <translation>In den Hintergrund</translation>
    </message>
    <message>
        <source>Guideline X=%1</source>
        <translation>Hilfslinie X=%1</translation>
    </message>
    <message>
        <source>Guideline Y=%1</source>
        <translation>Hilfslinie Y=%1</translation>
    </message>
    <message>
        <source>X=%1 Y=%2 mm</source>
        <translation>X=%1 Y=%2 mm</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>the label is too large for %1 dpi (more than %2 pixels a side or %3 million pixels)</source>
        <translation>das Etikett ist für %1 dpi zu groß (mehr als %2 Pixel pro Seite oder %3 Millionen Pixel)</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>unknown output format &quot;%1&quot; (use .png, .pdf or .svg)</source>
        <translation>unbekanntes Ausgabeformat „%1“ (verwenden Sie .png, .pdf oder .svg)</translation>
    </message>
    <message>
        <source>Print to PDF file…</source>
        <translation>In PDF-Datei drucken…</translation>
    </message>
    <message>
        <source>Writes a PDF file</source>
        <translation>Schreibt eine PDF-Datei</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Druckt</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>This stock is made for %1; the printer holds %2 × %3 mm.</source>
        <translation>Dieser Etikettenbogen ist für %1 bestimmt; im Drucker liegt Papier von %2 × %3 mm.</translation>
    </message>
    <message>
        <source>The sheet has positions 1 to %1.</source>
        <translation>Der Bogen hat die Positionen 1 bis %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a position or a range such as 3-5.</source>
        <translation>„%1“ ist weder eine Position noch ein Bereich wie 3-5.</translation>
    </message>
    <message>
        <source>Name the positions to print, e.g. 1, 3-5.</source>
        <translation>Geben Sie die zu druckenden Positionen an, z. B. 1, 3-5.</translation>
    </message>
    <message>
        <source>Sent to the printer &quot;%1&quot; as job %2.</source>
        <translation>An den Drucker „%1“ als Auftrag %2 gesendet.</translation>
    </message>
    <message>
        <source>Written to %1.</source>
        <translation>In %1 geschrieben.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>%1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The page could not be drawn: %1</source>
        <translation>Die Seite konnte nicht gezeichnet werden: %1</translation>
    </message>
    <message>
        <source>No file was named for the PDF.</source>
        <translation>Für das PDF wurde keine Datei angegeben.</translation>
    </message>
    <message>
        <source>Cannot make the print job: %1</source>
        <translation>Der Druckauftrag kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not accept the job: %2</source>
        <translation>Der Drucker „%1“ hat den Auftrag nicht angenommen: %2</translation>
    </message>
    <message>
        <source>The sheet plan gives the merged version &quot;%1&quot; no position.</source>
        <translation>Der Bogenplan weist der Seriendruck-Version „%1“ keine Position zu.</translation>
    </message>
    <message>
        <source>There is no position to print the records on.</source>
        <translation>Es gibt keine Position, auf die die Datensätze gedruckt werden können.</translation>
    </message>
    <message>
        <source>The label has no body to print on.</source>
        <translation>Das Etikett hat keine Etikettenform, auf die gedruckt werden kann.</translation>
    </message>
    <message>
        <source>The data has no column for %1; those fields were left empty.</source>
        <translation>Die Daten haben keine Spalte für %1; diese Felder bleiben leer.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Nothing to print: the choice holds no label.</source>
        <translation>Nichts zu drucken: Die Auswahl enthält kein Etikett.</translation>
    </message>
    <message>
        <source>%1 of the plan&apos;s positions named versions that are gone; they print nothing.</source>
        <translation>%1 Positionen des Plans nennen Versionen, die es nicht mehr gibt; auf sie wird nichts gedruckt.</translation>
    </message>
    <message>
        <source>The plan named %1 positions beyond the %2 of this stock; they were left out.</source>
        <translation>Der Plan nennt %1 Positionen über die %2 dieses Bogens hinaus; sie wurden ausgelassen.</translation>
    </message>
    <message>
        <source>The stock has more positions than the plan; the new ones print nothing.</source>
        <translation>Der Bogen hat mehr Positionen als der Plan; auf die neuen wird nichts gedruckt.</translation>
    </message>
    <message>
        <source>The project has no data file to merge.</source>
        <translation>Das Projekt hat keine Datendatei für den Seriendruck.</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Drucker:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>%1 (%2 x %3 mm)</source>
        <translation>%1 (%2 x %3 mm)</translation>
    </message>
    <message>
        <source>Prints to the edges of the paper: labels are placed from its corner.</source>
        <translation>Druckt bis an die Papierränder: Die Etiketten werden ab seiner Ecke platziert.</translation>
    </message>
    <message>
        <source>Prints %1 x %2 mm of it, from %3 mm left and %4 mm top: labels are placed from that corner.</source>
        <translation>Bedruckt davon %1 x %2 mm, ab %3 mm von links und %4 mm von oben: Die Etiketten werden ab dieser Ecke platziert.</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Page Position</source>
        <translation>Position auf der Seite</translation>
    </message>
    <message>
        <source>Sheet plan</source>
        <translation>Bogenplan</translation>
    </message>
    <message>
        <source>The version a click on a position puts there</source>
        <translation>Die Version, die ein Klick auf eine Position dort einsetzt</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Previous sheet</source>
        <translation>Vorheriger Bogen</translation>
    </message>
    <message>
        <source>Next sheet</source>
        <translation>Nächster Bogen</translation>
    </message>
    <message>
        <source>Sheet %1</source>
        <translation>Bogen %1</translation>
    </message>
    <message>
        <source>Paper %1 x %2 mm, printable from %3, %4 mm    Label at %5, %6 mm    %7 %</source>
        <translation>Papier %1 x %2 mm, bedruckbar ab %3, %4 mm    Etikett bei %5, %6 mm    %7 %</translation>
    </message>
    <message>
        <source>Printing Version</source>
        <translation>Version drucken</translation>
    </message>
    <message>
        <source>Versions</source>
        <translation>Versionen</translation>
    </message>
    <message>
        <source> Printer </source>
        <translation> Drucker </translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Page Position...</source>
        <translation>Position auf der Seite...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source> Calibration </source>
        <translation> Kalibrierung </translation>
    </message>
    <message>
        <source>Print Test Page</source>
        <translation>Testseite drucken</translation>
    </message>
    <message>
        <source>Right, down by:</source>
        <translation>Nach rechts, unten um:</translation>
    </message>
    <message>
        <source>Backs by:</source>
        <translation>Rückseiten um:</translation>
    </message>
    <message>
        <source> Version </source>
        <translation> Version </translation>
    </message>
    <message>
        <source>First position</source>
        <translation>Erste Position</translation>
    </message>
    <message>
        <source>Whole sheet</source>
        <translation>Ganzer Bogen</translation>
    </message>
    <message>
        <source>Chosen positions</source>
        <translation>Gewählte Positionen</translation>
    </message>
    <message>
        <source>Print outlines</source>
        <translation>Konturen drucken</translation>
    </message>
    <message>
        <source>The outline of each label, to check a test sheet against the stock</source>
        <translation>Die Kontur jedes Etiketts, um einen Testbogen mit dem Etikettenbogen abzugleichen</translation>
    </message>
    <message>
        <source>Crop marks</source>
        <translation>Schnittmarken</translation>
    </message>
    <message>
        <source>Short lines off the corners of each label, for cutting</source>
        <translation>Kurze Linien außerhalb der Ecken jedes Etiketts, zum Schneiden</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Positions:</source>
        <translation>Positionen:</translation>
    </message>
    <message>
        <source>Start at:</source>
        <translation>Beginnen bei:</translation>
    </message>
    <message>
        <source>Chosen:</source>
        <translation>Gewählt:</translation>
    </message>
    <message>
        <source>Number of copies:</source>
        <translation>Anzahl der Kopien:</translation>
    </message>
    <message>
        <source>Print by the sheet plan</source>
        <translation>Nach Bogenplan drucken</translation>
    </message>
    <message>
        <source>A version for each position of the sheet; click a position on the page to put the chosen version there</source>
        <translation>Eine Version für jede Position des Bogens; klicken Sie auf eine Position auf der Seite, um die gewählte Version dort einzusetzen</translation>
    </message>
    <message>
        <source>All the same</source>
        <translation>Alle gleich</translation>
    </message>
    <message>
        <source>This version at every position</source>
        <translation>Diese Version auf jeder Position</translation>
    </message>
    <message>
        <source>In turn</source>
        <translation>Abwechselnd</translation>
    </message>
    <message>
        <source>The label&apos;s versions one after another</source>
        <translation>Die Versionen des Etiketts nacheinander</translation>
    </message>
    <message>
        <source>Each</source>
        <translation>Jede</translation>
    </message>
    <message>
        <source>Each version as many times as set, in order</source>
        <translation>Jede Version so oft wie eingestellt, der Reihe nach</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nach</translation>
    </message>
    <message>
        <source>This version at every position after the one set</source>
        <translation>Diese Version auf jeder Position nach der eingestellten</translation>
    </message>
    <message>
        <source>position </source>
        <translation>Position </translation>
    </message>
    <message>
        <source>What a click on a position of the page puts there</source>
        <translation>Was ein Klick auf eine Position der Seite dort einsetzt</translation>
    </message>
    <message>
        <source>The version printed on the back of the chosen version</source>
        <translation>Die Version, die auf die Rückseite der gewählten Version gedruckt wird</translation>
    </message>
    <message>
        <source>for every front</source>
        <translation>für alle Vorderseiten</translation>
    </message>
    <message>
        <source>Fronts only</source>
        <translation>Nur Vorderseiten</translation>
    </message>
    <message>
        <source>Duplex, long edge</source>
        <translation>Duplex, lange Kante</translation>
    </message>
    <message>
        <source>Duplex, short edge</source>
        <translation>Duplex, kurze Kante</translation>
    </message>
    <message>
        <source>Turn the stack, long edge</source>
        <translation>Stapel wenden, lange Kante</translation>
    </message>
    <message>
        <source>Turn the stack, short edge</source>
        <translation>Stapel wenden, kurze Kante</translation>
    </message>
    <message>
        <source>Presets:</source>
        <translation>Vorgaben:</translation>
    </message>
    <message>
        <source>Click puts:</source>
        <translation>Klick setzt:</translation>
    </message>
    <message>
        <source>Back:</source>
        <translation>Rückseite:</translation>
    </message>
    <message>
        <source>Backs:</source>
        <translation>Rückseiten:</translation>
    </message>
    <message>
        <source>One label per record</source>
        <translation>Ein Etikett pro Datensatz</translation>
    </message>
    <message>
        <source>the last</source>
        <translation>zum letzten</translation>
    </message>
    <message>
        <source>Collated (A B C A B C)</source>
        <translation>Sortiert (A B C A B C)</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>Datensätze:</translation>
    </message>
    <message>
        <source>Copies of each:</source>
        <translation>Kopien je Datensatz:</translation>
    </message>
    <message>
        <source>Copies from:</source>
        <translation>Kopienzahl aus:</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Seriendruck</translation>
    </message>
    <message>
        <source>(none: a used position)</source>
        <translation>(keine: bereits benutzte Position)</translation>
    </message>
    <message>
        <source>The plan prints nothing.</source>
        <translation>Der Plan druckt nichts.</translation>
    </message>
    <message>
        <source>A sheet prints %1.</source>
        <translation>Pro Bogen gedruckt: %1.</translation>
    </message>
    <message>
        <source>(the number above)</source>
        <translation>(die Zahl oben)</translation>
    </message>
    <message>
        <source>Records of %1, from the start position on the first sheet.</source>
        <translation>Datensätze aus %1, ab der Startposition auf dem ersten Bogen.</translation>
    </message>
    <message>
        <source>Printing…</source>
        <translation>Wird gedruckt…</translation>
    </message>
    <message>
        <source>Sheet %1, %2 labels…</source>
        <translation>Bogen %1, %2 Etiketten…</translation>
    </message>
    <message>
        <source>Cancelled; nothing was sent.</source>
        <translation>Abgebrochen; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>When the fronts are printed, turn the stack over around its long edge and put it back into the printer as it came out. Then print the backs.</source>
        <translation>Wenn die Vorderseiten gedruckt sind, wenden Sie den Stapel über die lange Kante und legen Sie ihn so wieder in den Drucker ein, wie er herausgekommen ist. Drucken Sie dann die Rückseiten.</translation>
    </message>
    <message>
        <source>When the fronts are printed, turn the stack over around its short edge and put it back into the printer as it came out. Then print the backs.</source>
        <translation>Wenn die Vorderseiten gedruckt sind, wenden Sie den Stapel über die kurze Kante und legen Sie ihn so wieder in den Drucker ein, wie er herausgekommen ist. Drucken Sie dann die Rückseiten.</translation>
    </message>
    <message>
        <source>%1 (backs)</source>
        <translation>%1 (Rückseiten)</translation>
    </message>
    <message>
        <source>Cancelled; the backs were not sent.</source>
        <translation>Abgebrochen; die Rückseiten wurden nicht gesendet.</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Zarvello test page</source>
        <translation>Zarvello-Testseite</translation>
    </message>
    <message>
        <source>X (mm)</source>
        <translation>X (mm)</translation>
    </message>
    <message>
        <source>Y (mm)</source>
        <translation>Y (mm)</translation>
    </message>
    <message>
        <source>%1 positions on %2 x %3 mm paper, measured from the corner of the part the printer prints on. Drag a label or type its place.</source>
        <translation>%1 Positionen auf Papier von %2 x %3 mm, gemessen ab der Ecke des Bereichs, den der Drucker bedruckt. Ziehen Sie ein Etikett oder geben Sie seine Position ein.</translation>
    </message>
    <message>
        <source>the file is not text (it holds a NUL byte)</source>
        <translation>die Datei ist keine Textdatei (sie enthält ein NUL-Byte)</translation>
    </message>
    <message>
        <source>Line %1: %2.</source>
        <translation>Zeile %1: %2.</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>ein Feld in Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>a row has more than %1 fields</source>
        <translation>eine Zeile hat mehr als %1 Felder</translation>
    </message>
    <message>
        <source>a field is longer than %1 characters</source>
        <translation>ein Feld ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>the file holds no line of column names</source>
        <translation>die Datei enthält keine Zeile mit Spaltennamen</translation>
    </message>
    <message>
        <source>1 row had more fields than there are columns and was left out (line %1).</source>
        <translation>1 Zeile hatte mehr Felder als es Spalten gibt und wurde ausgelassen (Zeile %1).</translation>
    </message>
    <message>
        <source>%1 rows had more fields than there are columns and were left out (the first on line %2).</source>
        <translation>%1 Zeilen hatten mehr Felder als es Spalten gibt und wurden ausgelassen (die erste in Zeile %2).</translation>
    </message>
    <message>
        <source>1 empty line was skipped.</source>
        <translation>1 leere Zeile wurde übersprungen.</translation>
    </message>
    <message>
        <source>%1 empty lines were skipped.</source>
        <translation>%1 leere Zeilen wurden übersprungen.</translation>
    </message>
    <message>
        <source>The data file %1 cannot be opened: %2.</source>
        <translation>Die Datendatei %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>Cannot read the data file &quot;%1&quot;: %2.</source>
        <translation>Die Datendatei „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The data file &quot;%1&quot; cannot be read. %2</source>
        <translation>Die Datendatei „%1“ kann nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>The data has no column &quot;%1&quot; to take the copies from.</source>
        <translation>Die Daten haben keine Spalte „%1“, aus der die Kopienzahl genommen werden kann.</translation>
    </message>
    <message>
        <source>%1 of the copy counts in &quot;%2&quot; were no whole numbers from 0 to %3; those records printed once (the first is record %4).</source>
        <translation>%1 Kopienzahlen in „%2“ waren keine ganzen Zahlen von 0 bis %3; diese Datensätze wurden einmal gedruckt (der erste ist Datensatz %4).</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>colon</source>
        <translation>Doppelpunkt</translation>
    </message>
    <message>
        <source>No data file</source>
        <translation>Keine Datendatei</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>Durch&amp;suchen…</translation>
    </message>
    <message>
        <source>&amp;Remove data source</source>
        <translation>Datenquelle &amp;entfernen</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Colon</source>
        <translation>Doppelpunkt</translation>
    </message>
    <message>
        <source>First line holds the column &amp;names</source>
        <translation>Erste Zeile enthält die Spalten&amp;namen</translation>
    </message>
    <message>
        <source>&amp;Separator:</source>
        <translation>&amp;Trennzeichen:</translation>
    </message>
    <message>
        <source>&amp;Encoding:</source>
        <translation>&amp;Kodierung:</translation>
    </message>
    <message>
        <source>&amp;Tick All</source>
        <translation>Alle &amp;markieren</translation>
    </message>
    <message>
        <source>&amp;Untick All</source>
        <translation>Markierungen &amp;aufheben</translation>
    </message>
    <message>
        <source>&amp;Data file:</source>
        <translation>&amp;Datendatei:</translation>
    </message>
    <message>
        <source>Choose Data File</source>
        <translation>Datendatei wählen</translation>
    </message>
    <message>
        <source>Data files (*.csv *.tsv *.txt);;All files (*)</source>
        <translation>Datendateien (*.csv *.tsv *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The project takes no data. Choose a data file (CSV or TSV) to print one label for each of its records.</source>
        <translation>Das Projekt verwendet keine Daten. Wählen Sie eine Datendatei (CSV oder TSV), um für jeden ihrer Datensätze ein Etikett zu drucken.</translation>
    </message>
    <message>
        <source>This file cannot be read as data. %1</source>
        <translation>Diese Datei kann nicht als Daten gelesen werden. %1</translation>
    </message>
    <message>
        <source>Reading stopped. %1 Only the 1 record before it can be used. Fields: %2.</source>
        <translation>Das Lesen wurde abgebrochen. %1 Nur der 1 Datensatz davor kann verwendet werden. Felder: %2.</translation>
    </message>
    <message>
        <source>Reading stopped. %1 Only the %2 records before it can be used. Fields: %3.</source>
        <translation>Das Lesen wurde abgebrochen. %1 Nur die %2 Datensätze davor können verwendet werden. Felder: %3.</translation>
    </message>
    <message>
        <source>1 record, separated by %1. Fields: %2.</source>
        <translation>1 Datensatz, getrennt durch %1. Felder: %2.</translation>
    </message>
    <message>
        <source>%1 records, separated by %2. Fields: %3.</source>
        <translation>%1 Datensätze, getrennt durch %2. Felder: %3.</translation>
    </message>
    <message>
        <source>The first %1 records (more as you scroll), separated by %2. Fields: %3.</source>
        <translation>Die ersten %1 Datensätze (weitere beim Blättern), getrennt durch %2. Felder: %3.</translation>
    </message>
    <message>
        <source>The data file of this project&apos;s merge, %1, is missing. The labels show their fields until it is back or another file is chosen (Project &gt; Merge…).</source>
        <translation>Die Datendatei für den Seriendruck dieses Projekts, %1, fehlt. Die Etiketten zeigen ihre Felder, bis sie wieder vorhanden ist oder eine andere Datei gewählt wird (Projekt &gt; Seriendruck…).</translation>
    </message>
    <message>
        <source>The data file of this project&apos;s merge, %1, cannot be read.</source>
        <translation>Die Datendatei für den Seriendruck dieses Projekts, %1, kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>First record</source>
        <translation>Erster Datensatz</translation>
    </message>
    <message>
        <source>Previous record</source>
        <translation>Vorheriger Datensatz</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Nächster Datensatz</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Letzter Datensatz</translation>
    </message>
    <message>
        <source>Record %1 of %2</source>
        <translation>Datensatz %1 von %2</translation>
    </message>
    <message>
        <source>Show fields</source>
        <translation>Felder anzeigen</translation>
    </message>
    <message>
        <source>Show the fields as typed instead of the record&apos;s values</source>
        <translation>Die Felder wie eingegeben statt der Werte des Datensatzes anzeigen</translation>
    </message>
    <message>
        <source>Data cannot be read</source>
        <translation>Daten nicht lesbar</translation>
    </message>
    <message>
        <source>No records</source>
        <translation>Keine Datensätze</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>No column for %1 in the data: left empty.</source>
        <translation>Keine Spalte für %1 in den Daten: leer gelassen.</translation>
    </message>
    <message>
        <source>roll</source>
        <translation>Rolle</translation>
    </message>
    <message>
        <source>CD/DVD</source>
        <comment>kind of label stock</comment>
        <translation>CD/DVD</translation>
    </message>
    <message>
        <source>Business cards</source>
        <comment>kind of label stock</comment>
        <translation>Visitenkarten</translation>
    </message>
    <message>
        <source>Name badges</source>
        <comment>kind of label stock</comment>
        <translation>Namensschilder</translation>
    </message>
    <message>
        <source>Address and shipping</source>
        <comment>kind of label stock</comment>
        <translation>Adressen und Versand</translation>
    </message>
    <message>
        <source>Round</source>
        <comment>kind of label stock</comment>
        <translation>Rund</translation>
    </message>
    <message>
        <source>Oval</source>
        <comment>kind of label stock</comment>
        <translation>Oval</translation>
    </message>
    <message>
        <source>Square</source>
        <comment>kind of label stock</comment>
        <translation>Quadratisch</translation>
    </message>
    <message>
        <source>Photo</source>
        <comment>kind of label stock</comment>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Filing</source>
        <comment>kind of label stock</comment>
        <translation>Ordner und Ablage</translation>
    </message>
    <message>
        <source>Cards</source>
        <comment>kind of label stock</comment>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Other media</source>
        <comment>kind of label stock</comment>
        <translation>Andere Medien</translation>
    </message>
    <message>
        <source>Rectangular</source>
        <comment>kind of label stock</comment>
        <translation>Rechteckig</translation>
    </message>
    <message>
        <source>Other</source>
        <comment>kind of label stock</comment>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>roll %1 mm wide</source>
        <translation>Rolle, %1 mm breit</translation>
    </message>
    <message>
        <source>%1 × %2 mm</source>
        <translation>%1 × %2 mm</translation>
    </message>
    <message>
        <source>%1 across</source>
        <translation>%1 nebeneinander</translation>
    </message>
    <message>
        <source>1 per sheet</source>
        <translation>1 pro Bogen</translation>
    </message>
    <message>
        <source>%1 per sheet</source>
        <translation>%1 pro Bogen</translation>
    </message>
    <message>
        <source>Describe a sheet of labels the catalogue does not know; it is kept in %1</source>
        <translation>Einen Etikettenbogen beschreiben, den der Katalog nicht kennt; er wird in %1 gespeichert</translation>
    </message>
    <message>
        <source>. Only Zarvello&apos;s own stock is listed: the label-template database (the package glabels-data) adds about 1,750 sheets of label makers.</source>
        <translation>. Nur Zarvellos eigene Etikettenbogen werden aufgeführt: Die Datenbank der Etikettenvorlagen (das Paket glabels-data) fügt etwa 1.750 Bogen von Etikettenherstellern hinzu.</translation>
    </message>
    <message>
        <source>down</source>
        <translation>nach unten</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Lightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>Gamma:</translation>
    </message>
    <message>
        <source>Dimension:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Sharpness:</source>
        <translation>Schärfe:</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Hue-Saturation</source>
        <translation>Farbton/Sättigung</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Invertieren</translation>
    </message>
    <message>
        <source>Brightness Contrast</source>
        <translation>Helligkeit/Kontrast</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation>Strudel</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Wasser</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Original...</source>
        <translation>Original...</translation>
    </message>
    <message>
        <source>&amp;Original...</source>
        <translation>&amp;Original...</translation>
    </message>
    <message>
        <source>Hue-Saturation...</source>
        <translation>Farbton/Sättigung...</translation>
    </message>
    <message>
        <source>&amp;Hue-Saturation...</source>
        <translation>&amp;Farbton/Sättigung...</translation>
    </message>
    <message>
        <source>Invert...</source>
        <translation>Invertieren...</translation>
    </message>
    <message>
        <source>&amp;Invert...</source>
        <translation>&amp;Invertieren...</translation>
    </message>
    <message>
        <source>Brightness Contrast...</source>
        <translation>Helligkeit/Kontrast...</translation>
    </message>
    <message>
        <source>&amp;Brightness Contrast...</source>
        <translation>&amp;Helligkeit/Kontrast...</translation>
    </message>
    <message>
        <source>Gamma...</source>
        <translation>Gamma...</translation>
    </message>
    <message>
        <source>&amp;Gamma...</source>
        <translation>&amp;Gamma...</translation>
    </message>
    <message>
        <source>Smooth...</source>
        <translation>Glätten...</translation>
    </message>
    <message>
        <source>&amp;Smooth...</source>
        <translation>G&amp;lätten...</translation>
    </message>
    <message>
        <source>Blur...</source>
        <translation>Weichzeichnen...</translation>
    </message>
    <message>
        <source>B&amp;lur...</source>
        <translation>&amp;Weichzeichnen...</translation>
    </message>
    <message>
        <source>Swirl...</source>
        <translation>Strudel...</translation>
    </message>
    <message>
        <source>S&amp;wirl...</source>
        <translation>&amp;Strudel...</translation>
    </message>
    <message>
        <source>Water...</source>
        <translation>Wasser...</translation>
    </message>
    <message>
        <source>Wa&amp;ter...</source>
        <translation>W&amp;asser...</translation>
    </message>
    <message>
        <source>Noise...</source>
        <translation>Rauschen...</translation>
    </message>
    <message>
        <source>&amp;Noise...</source>
        <translation>&amp;Rauschen...</translation>
    </message>
    <message>
        <source>Emboss...</source>
        <translation>Relief...</translation>
    </message>
    <message>
        <source>&amp;Emboss...</source>
        <translation>R&amp;elief...</translation>
    </message>
    <message>
        <source>Grayscale...</source>
        <translation>Graustufen...</translation>
    </message>
    <message>
        <source>G&amp;rayscale...</source>
        <translation>Gra&amp;ustufen...</translation>
    </message>
    <message>
        <source>Sharpen...</source>
        <translation>Schärfen...</translation>
    </message>
    <message>
        <source>Sh&amp;arpen...</source>
        <translation>S&amp;chärfen...</translation>
    </message>
    <message>
        <source>Reverse...</source>
        <translation>Spiegeln...</translation>
    </message>
    <message>
        <source>Re&amp;verse...</source>
        <translation>S&amp;piegeln...</translation>
    </message>
    <message>
        <source>Underlay...</source>
        <translation>Unterlegen...</translation>
    </message>
    <message>
        <source>&amp;Underlay...</source>
        <translation>&amp;Unterlegen...</translation>
    </message>
    <message>
        <source>Wizard - New Project</source>
        <translation>Assistent – Neues Projekt</translation>
    </message>
    <message>
        <source>Discs</source>
        <translation>Discs</translation>
    </message>
    <message>
        <source>Stickers</source>
        <translation>Aufkleber</translation>
    </message>
    <message>
        <source>CD label</source>
        <translation>CD-Etikett</translation>
    </message>
    <message>
        <source>DVD label</source>
        <translation>DVD-Etikett</translation>
    </message>
    <message>
        <source>Business card</source>
        <translation>Visitenkarte</translation>
    </message>
    <message>
        <source>Address label</source>
        <translation>Adressetikett</translation>
    </message>
    <message>
        <source>Address list</source>
        <translation>Adressen aus einer Liste</translation>
    </message>
    <message>
        <source>Shipping label</source>
        <translation>Versandetikett</translation>
    </message>
    <message>
        <source>Team cards</source>
        <translation>Visitenkarten fürs Team</translation>
    </message>
    <message>
        <source>Round sticker</source>
        <translation>Runder Aufkleber</translation>
    </message>
    <message>
        <source>Product sticker</source>
        <translation>Produktaufkleber</translation>
    </message>
    <message>
        <source>Ocean</source>
        <translation>Ozean</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>Sonnenuntergang</translation>
    </message>
    <message>
        <source>Vinyl</source>
        <translation>Vinyl</translation>
    </message>
    <message>
        <source>Meadow</source>
        <translation>Wiese</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Streifen</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Changed objects that held data this version of Zarvello cannot read: %1. That data was not saved with them.</source>
        <translation>Geänderte Objekte mit Daten, die diese Version von Zarvello nicht lesen kann: %1. Diese Daten wurden nicht mit ihnen gespeichert.</translation>
    </message>
    <message>
        <source>%1: %2; the barcode opens as its stored picture, and its settings are saved with it as long as it is not changed</source>
        <translation>%1: %2; der Barcode wird als sein gespeichertes Bild geöffnet, und seine Einstellungen werden mit ihm gespeichert, solange er nicht geändert wird</translation>
    </message>
</context>
</TS>
