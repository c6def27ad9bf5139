<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CComsetupPage</name>
    <message>
        <source>%1 (not mapped)</source>
        <translation>%1 (nicht zugeordnet)</translation>
    </message>
</context>
<context>
    <name>CMainDlg</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>CPropertySheet</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1; the options are %2</source>
        <translation>%1; die Optionen sind %2</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>List the presets: number, caption, low and high edge, and &quot;*&quot; for the selected one, &quot;-&quot; for the others.</source>
        <translation>Die Voreinstellungen auflisten: Nummer, Beschriftung, untere und obere Grenzfrequenz und „*“ für die gewählte, „-“ für die anderen.</translation>
    </message>
    <message>
        <source>Show the selection and the link state in one line.</source>
        <translation>Die Auswahl und den Zustand der Verbindung in einer Zeile anzeigen.</translation>
    </message>
    <message>
        <source>Send the restore pair now.</source>
        <translation>Die Frequenzen für das Beenden jetzt senden.</translation>
    </message>
    <message>
        <source>give one option at a time, not %1</source>
        <translation>nur eine Option auf einmal, nicht %1</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>--preset needs a preset number (1 to 3) or caption</source>
        <translation>--preset braucht die Nummer (1 bis 3) oder die Beschriftung einer Voreinstellung</translation>
    </message>
    <message>
        <source>Switches the SSTV filter of a KAM on a serial port among three presets.
Without an option it opens the window, or raises the window of the copy that already runs.
The options talk to that copy over the session bus.
Exit status: 0 done (a switch: acknowledged by the KAM), 1 refused or not sent,
2 usage, 3 no copy runs, 4 no session bus, 5 no answer, 6 sent but unconfirmed.</source>
        <translation>Schaltet den SSTV-Filter eines KAM an einer seriellen Schnittstelle zwischen drei Voreinstellungen um.
Ohne Option öffnet es das Fenster oder holt das Fenster der schon laufenden Instanz nach vorn.
Die Optionen sprechen über den Sitzungsbus mit dieser Instanz.
Rückgabewert: 0 erledigt (eine Umschaltung: vom KAM bestätigt), 1 abgelehnt oder nicht gesendet,
2 falscher Aufruf, 3 keine Instanz läuft, 4 kein Sitzungsbus, 5 keine Antwort, 6 gesendet, aber unbestätigt.</translation>
    </message>
    <message>
        <source>Select preset N (1 to 3) or the one captioned NAME (case and &quot;&amp;&quot; do not count), as a click does, and wait for the KAM&apos;s answer; with no copy running, one is started.</source>
        <translation>Voreinstellung N (1 bis 3) oder die mit der Beschriftung NAME wählen (Groß- und Kleinschreibung und „&amp;“ zählen nicht), wie ein Klick es tut, und auf die Antwort des KAM warten; läuft keine Instanz, wird eine gestartet.</translation>
    </message>
    <message>
        <source>End the running copy, as closing its window does: the restore pair first.</source>
        <translation>Die laufende Instanz beenden, wie das Schließen ihres Fensters: zuerst die Frequenzen für das Beenden.</translation>
    </message>
    <message>
        <source>Run without a window (no display needed): the KAM and the bus interface only, until SIGTERM, SIGINT, SIGHUP, --quit or the session bus&apos;s end.</source>
        <translation>Ohne Fenster laufen (keine Anzeige nötig): nur der KAM und die Busschnittstelle, bis SIGTERM, SIGINT, SIGHUP, --quit oder zum Ende des Sitzungsbusses.</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Wert unerwartet nach &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Nach &apos;%1&apos; fehlt der Wert.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
</context>
<context>
    <name>ControlClient</name>
    <message>
        <source>cannot connect to the session bus: %1</source>
        <translation>keine Verbindung zum Sitzungsbus: %1</translation>
    </message>
    <message>
        <source>no copy of the program is running</source>
        <translation>es läuft keine Instanz des Programms</translation>
    </message>
    <message>
        <source>the running copy did not answer within %1 s</source>
        <translation>die laufende Instanz hat nicht innerhalb von %1 s geantwortet</translation>
    </message>
    <message>
        <source>lost the session bus: %1</source>
        <translation>Verbindung zum Sitzungsbus verloren: %1</translation>
    </message>
    <message>
        <source>the running copy gave no outcome for the switch</source>
        <translation>die laufende Instanz hat kein Ergebnis der Umschaltung gemeldet</translation>
    </message>
    <message>
        <source>this copy runs without a window (tarvik --headless)</source>
        <translation>diese Instanz läuft ohne Fenster (tarvik --headless)</translation>
    </message>
    <message>
        <source>a message box is open in the window (%1): nothing was sent; close it and try again</source>
        <translation>im Fenster ist ein Meldungsfenster offen (%1): Es wurde nichts gesendet; schließen Sie es und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>the settings sheet is open: nothing was sent; close it and try again</source>
        <translation>die Einstellungen sind geöffnet: Es wurde nichts gesendet; schließen Sie sie und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>not sent: the copy is ending</source>
        <translation>nicht gesendet: die Instanz wird gerade beendet</translation>
    </message>
</context>
<context>
    <name>ControlNames</name>
    <message>
        <source>, row %1</source>
        <translation>, Zeile %1</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Pass Band:</source>
        <translation>Durchlassbereich:</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>Link:</source>
        <translation>Verbindung:</translation>
    </message>
    <message>
        <source>Switch Label</source>
        <translation>Beschriftung</translation>
    </message>
    <message>
        <source>Low Freq.</source>
        <translation>Untergrenze</translation>
    </message>
    <message>
        <source>High Freq</source>
        <translation>Obergrenze</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Schnittstelle:</translation>
    </message>
    <message>
        <source>&amp;Baud Rate:</source>
        <translation>&amp;Baudrate:</translation>
    </message>
    <message>
        <source>P&amp;arity:</source>
        <translation>&amp;Parität:</translation>
    </message>
    <message>
        <source>&amp;Handshake:</source>
        <translation>&amp;Handshake:</translation>
    </message>
    <message>
        <source>Tarvik Version 1.0</source>
        <translation>Tarvik Version 1.0</translation>
    </message>
    <message>
        <source>SSTV Filter Control for KAM</source>
        <translation>SSTV-Filtersteuerung für den KAM</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;Topmost Window</source>
        <translation>Immer im &amp;Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Remember last position</source>
        <translation>Letzte &amp;Position merken</translation>
    </message>
    <message>
        <source>On Exit Restore</source>
        <translation>Beim Beenden wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Mark (low)</source>
        <translation>&amp;Mark (tief)</translation>
    </message>
    <message>
        <source>&amp;Space (high)</source>
        <translation>&amp;Space (hoch)</translation>
    </message>
    <message>
        <source>Tarvik - SSTV Filter</source>
        <translation>Tarvik - SSTV-Filter</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Durchlassbereiche</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>Serielle Schnittstelle</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>D&amp;evice:</source>
        <translation>&amp;Gerät:</translation>
    </message>
    <message>
        <source>&amp;Data Bits:</source>
        <translation>&amp;Datenbits:</translation>
    </message>
    <message>
        <source>Options</source>
        <comment>group box</comment>
        <translation>Fenster</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>no display (DISPLAY and WAYLAND_DISPLAY are not set)</source>
        <translation>keine Anzeige (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)</translation>
    </message>
    <message>
        <source>the display cannot be reached (DISPLAY=%1, WAYLAND_DISPLAY=%2)</source>
        <translation>die Anzeige ist nicht erreichbar (DISPLAY=%1, WAYLAND_DISPLAY=%2)</translation>
    </message>
</context>
<context>
    <name>Handshake</name>
    <message>
        <source>Xon/Xoff</source>
        <translation>Xon/Xoff</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Kein</translation>
    </message>
</context>
<context>
    <name>Headless</name>
    <message>
        <source>another copy already runs in this session; this one ends</source>
        <translation>in dieser Sitzung läuft schon eine Instanz; diese endet</translation>
    </message>
    <message>
        <source>the session bus has gone; this copy ends</source>
        <translation>der Sitzungsbus ist fort; diese Instanz endet</translation>
    </message>
    <message>
        <source>restore pair: %1</source>
        <translation>Frequenzen für das Beenden: %1</translation>
    </message>
    <message>
        <source>opened again: %1</source>
        <translation>wieder geöffnet: %1</translation>
    </message>
    <message>
        <source>cannot offer the KAM session on the session bus</source>
        <translation>die KAM-Sitzung kann nicht auf dem Sitzungsbus angeboten werden</translation>
    </message>
    <message>
        <source>a window takes the KAM over; this copy ends</source>
        <translation>ein Fenster übernimmt den KAM; diese Instanz endet</translation>
    </message>
    <message>
        <source>--headless needs a session bus (DBUS_SESSION_BUS_ADDRESS is not set and there is no %1): without one it has nothing to serve</source>
        <translation>--headless braucht einen Sitzungsbus (DBUS_SESSION_BUS_ADDRESS ist nicht gesetzt, und es gibt kein %1): ohne ihn hat es nichts zu bedienen</translation>
    </message>
    <message>
        <source>--headless needs a session bus, and this one cannot be used (%1)</source>
        <translation>--headless braucht einen Sitzungsbus, und dieser ist nicht verwendbar (%1)</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>no session bus (DBUS_SESSION_BUS_ADDRESS is not set and there is no %1)</source>
        <translation>kein Sitzungsbus (DBUS_SESSION_BUS_ADDRESS ist nicht gesetzt, und es gibt kein %1)</translation>
    </message>
    <message>
        <source>%1, so no running copy can be reached</source>
        <translation>%1, also ist keine laufende Instanz erreichbar</translation>
    </message>
    <message>
        <source>tarvik: %1: the window runs alone and other programs cannot control it</source>
        <translation>tarvik: %1: Das Fenster läuft allein, andere Programme können es nicht steuern</translation>
    </message>
    <message>
        <source>%1 and %2: no window can open, and nothing could reach a copy without one</source>
        <translation>%1 und %2: Es kann kein Fenster öffnen, und nichts könnte eine Instanz ohne Fenster erreichen</translation>
    </message>
    <message>
        <source>the session bus cannot be used (%1)</source>
        <translation>der Sitzungsbus ist nicht verwendbar (%1)</translation>
    </message>
    <message>
        <source>tarvik: %1: running without a window</source>
        <translation>tarvik: %1: läuft ohne Fenster</translation>
    </message>
    <message>
        <source>the copy started for this did not come onto the session bus within %1 s</source>
        <translation>die dafür gestartete Instanz ist nicht binnen %1 s auf den Sitzungsbus gekommen</translation>
    </message>
    <message>
        <source>the copy without a window did not leave the session bus within %1 s</source>
        <translation>die Instanz ohne Fenster hat den Sitzungsbus nicht binnen %1 s verlassen</translation>
    </message>
    <message>
        <source>the copy started for this ended before it came onto the session bus: %1</source>
        <translation>die dafür gestartete Instanz hat sich beendet, bevor sie auf den Sitzungsbus kam: %1</translation>
    </message>
</context>
<context>
    <name>LinkText</name>
    <message>
        <source>no such device</source>
        <translation>Gerät nicht vorhanden</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>busy, held by another program</source>
        <translation>belegt, von einem anderen Programm gehalten</translation>
    </message>
    <message>
        <source>busy, held by %1 (process %2)</source>
        <translation>belegt, von %1 gehalten (Prozess %2)</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>einem anderen Programm</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>kein serielles Gerät</translation>
    </message>
    <message>
        <source>hung up</source>
        <translation>Verbindung getrennt</translation>
    </message>
    <message>
        <source>not accepting data</source>
        <translation>nimmt keine Daten an</translation>
    </message>
    <message>
        <source>Port closed</source>
        <translation>Schnittstelle geschlossen</translation>
    </message>
    <message>
        <source>Port closed, %1</source>
        <translation>Schnittstelle geschlossen, %1</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Sent, no answer</source>
        <translation>Gesendet, keine Antwort</translation>
    </message>
    <message>
        <source>Acknowledged</source>
        <translation>Bestätigt</translation>
    </message>
    <message>
        <source>Refused by the KAM (EH?)</source>
        <translation>Vom KAM abgelehnt (EH?)</translation>
    </message>
    <message>
        <source>Not sent, %1</source>
        <translation>Nicht gesendet, %1</translation>
    </message>
    <message>
        <source>no port</source>
        <translation>keine Schnittstelle</translation>
    </message>
    <message>
        <source>the stored port settings cannot be used</source>
        <translation>die gespeicherten Schnittstelleneinstellungen sind nicht verwendbar</translation>
    </message>
    <message>
        <source>Sent, waiting for the KAM</source>
        <translation>Gesendet, warte auf den KAM</translation>
    </message>
</context>
<context>
    <name>Parity</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Gerade</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Ungerade</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
</context>
<context>
    <name>PermissionHint</name>
    <message>
        <source>it belongs to the group &quot;root&quot;</source>
        <translation>es gehört der Gruppe „root“</translation>
    </message>
    <message>
        <source>its group (%1) has no name</source>
        <translation>seine Gruppe (%1) hat keinen Namen</translation>
    </message>
    <message>
        <source>its group %1 gives far more than this device</source>
        <translation>seine Gruppe %1 gewährt weit mehr als dieses Gerät</translation>
    </message>
    <message>
        <source>its group %1 may not read and write it (mode %2)</source>
        <translation>seine Gruppe %1 darf es nicht lesen und schreiben (Modus %2)</translation>
    </message>
    <message>
        <source>The device is yours, but its mode (%1) does not let its owner read and write it. Give yourself access with: chmod u+rw %2</source>
        <translation>Das Gerät gehört Ihnen, aber sein Modus (%1) lässt den Eigentümer nicht zugleich lesen und schreiben. Geben Sie sich Zugriff mit: chmod u+rw %2</translation>
    </message>
    <message>
        <source>Its permissions (mode %1) already let you read and write it, so something else refuses access: a file system mounted read-only or without device access (nodev), or a security policy. Ask the administrator.</source>
        <translation>Seine Rechte (Modus %1) erlauben Ihnen schon Lesen und Schreiben, also verweigert etwas anderes den Zugriff: ein Dateisystem, das nur lesbar oder ohne Gerätezugriff (nodev) eingehängt ist, oder eine Sicherheitsrichtlinie. Fragen Sie den Administrator.</translation>
    </message>
    <message>
        <source>The device belongs to the group %1, which may read and write it. Join that group (for example with: %2) and log in again.</source>
        <translation>Das Gerät gehört der Gruppe %1, die es lesen und schreiben darf. Treten Sie dieser Gruppe bei (zum Beispiel mit: %2) und melden Sie sich neu an.</translation>
    </message>
    <message>
        <source>Joining its group would not help: %1. </source>
        <translation>Ein Beitritt zu seiner Gruppe hilft nicht: %1. </translation>
    </message>
    <message>
        <source>Ask the administrator to give the group %1 read and write access to %2; then join that group (%3) and log in again.</source>
        <translation>Bitten Sie den Administrator, der Gruppe %1 Lese- und Schreibzugriff auf %2 zu geben; treten Sie dann dieser Gruppe bei (%3) und melden Sie sich neu an.</translation>
    </message>
    <message>
        <source>An administrator can give the group %1 access with a udev rule, this line in /etc/udev/rules.d/60-serial.rules:
%2
then run &quot;sudo udevadm trigger&quot;, join that group (%3) and log in again.</source>
        <translation>Ein Administrator kann der Gruppe %1 mit einer udev-Regel Zugriff geben, mit dieser Zeile in /etc/udev/rules.d/60-serial.rules:
%2
Danach führt er „sudo udevadm trigger“ aus. Treten Sie dann der Gruppe bei (%3) und melden Sie sich neu an.</translation>
    </message>
    <message>
        <source>Ask the administrator for read and write access to the device.</source>
        <translation>Bitten Sie den Administrator um Lese- und Schreibzugriff auf das Gerät.</translation>
    </message>
</context>
<context>
    <name>PortMessage</name>
    <message>
        <source>Choose the port settings again on the &quot;Serial Port&quot; page of the settings.</source>
        <translation>Wählen Sie die Schnittstelleneinstellungen auf der Seite „Serielle Schnittstelle“ der Einstellungen neu.</translation>
    </message>
    <message>
        <source>Check that the adapter is plugged in, or choose its device for the port on the &quot;Serial Port&quot; page of the settings (kept in the [Devices] section of the profile, for example COM1=/dev/serial/by-id/&lt;your adapter&gt;); those names stay the same whichever USB socket is used.</source>
        <translation>Prüfen Sie, ob der Adapter eingesteckt ist, oder wählen Sie sein Gerät für die Schnittstelle auf der Seite „Serielle Schnittstelle“ der Einstellungen (gespeichert im Abschnitt [Devices] des Profils, zum Beispiel COM1=/dev/serial/by-id/&lt;Ihr Adapter&gt;); diese Namen bleiben gleich, an welcher USB-Buchse der Adapter auch steckt.</translation>
    </message>
    <message>
        <source>Close the other program, or the other copy of Tarvik, then confirm the settings again to reopen the port.</source>
        <translation>Beenden Sie das andere Programm oder die andere Instanz von Tarvik und bestätigen Sie dann die Einstellungen erneut, um die Schnittstelle wieder zu öffnen.</translation>
    </message>
    <message>
        <source>Check the device named in the [Devices] section of the profile.</source>
        <translation>Prüfen Sie das Gerät, das im Abschnitt [Devices] des Profils genannt ist.</translation>
    </message>
    <message>
        <source>the device does not take these settings (%1)</source>
        <translation>das Gerät nimmt diese Einstellungen nicht an (%1)</translation>
    </message>
    <message>
        <source>Choose other settings on the &quot;Serial Port&quot; page of the settings.</source>
        <translation>Wählen Sie andere Einstellungen auf der Seite „Serielle Schnittstelle“ der Einstellungen.</translation>
    </message>
</context>
<context>
    <name>PresetChoice</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>a preset name or number has at most %1 bytes, not %2</source>
        <translation>ein Name oder eine Nummer einer Voreinstellung hat höchstens %1 Bytes, nicht %2</translation>
    </message>
    <message>
        <source>preset %1 is out of range: the presets are numbered %2</source>
        <translation>Voreinstellung %1 liegt außerhalb des Bereichs: Die Voreinstellungen sind von %2 nummeriert</translation>
    </message>
    <message>
        <source>no preset is called %1: choose one of %2 or a number from %3</source>
        <translation>keine Voreinstellung heißt %1: Wählen Sie eine von %2 oder eine Nummer von %3</translation>
    </message>
    <message>
        <source>%1 names more than one preset (%2): choose by number, %3</source>
        <translation>%1 bezeichnet mehr als eine Voreinstellung (%2): Wählen Sie nach Nummer, %3</translation>
    </message>
</context>
<context>
    <name>Printable</name>
    <message>
        <source>a name of %1 bytes</source>
        <translation>ein Name von %1 Bytes</translation>
    </message>
</context>
<context>
    <name>SessionRun</name>
    <message>
        <source>the restore pair could not go out: %1</source>
        <translation>die Frequenzen für das Beenden konnten nicht gesendet werden: %1</translation>
    </message>
</context>
<context>
    <name>StartCopy</name>
    <message>
        <source>cannot start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>killed by signal %1</source>
        <translation>durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>Exit-Status %1</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Cannot open the communications port!</source>
        <translation>Die Schnittstelle kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>Cannot build the com-port parameters</source>
        <translation>Die Parameter der Schnittstelle können nicht gebildet werden</translation>
    </message>
    <message>
        <source>Cannot set the current com-port settings</source>
        <translation>Die Einstellungen der Schnittstelle können nicht gesetzt werden</translation>
    </message>
    <message>
        <source>Cannot get current com-port state</source>
        <translation>Der Zustand der Schnittstelle kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The device for %1 cannot be stored: a device path in the profile may not hold a line break, a NUL, &quot;=&quot; or &quot;[&quot;, nor be longer than 4095 bytes.</source>
        <translation>Das Gerät für %1 kann nicht gespeichert werden: Ein Gerätepfad im Profil darf keinen Zeilenumbruch, kein NUL, kein „=“ und kein „[“ enthalten und nicht länger als 4095 Bytes sein.</translation>
    </message>
    <message>
        <source>The settings could not be saved. They are in effect now, but will be lost at the next start.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden. Sie gelten jetzt, gehen aber beim nächsten Start verloren.</translation>
    </message>
    <message>
        <source>The window&apos;s position could not be saved.</source>
        <translation>Die Position des Fensters konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Bitte geben Sie eine positive ganze Zahl ein.</translation>
    </message>
</context>
<context>
    <name>UpDownWidget</name>
    <message>
        <source>Increase %1</source>
        <translation>%1 erhöhen</translation>
    </message>
    <message>
        <source>Decrease %1</source>
        <translation>%1 verringern</translation>
    </message>
</context>
<context>
    <name>WindowControl</name>
    <message>
        <source>tarvik: cannot offer the window on the session bus; it runs alone</source>
        <translation>tarvik: Das Fenster kann nicht auf dem Sitzungsbus angeboten werden; es läuft allein</translation>
    </message>
</context>
</TS>
