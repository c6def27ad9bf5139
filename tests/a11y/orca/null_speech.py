"""A speech server for the screen reader that says nothing. The screen reader writes every
utterance to its debug log just before it hands it to the server; this server only flushes
that log, so the test reads each utterance as soon as it is spoken."""

from orca import debug, speechserver


def _flush():
    if debug.debugFile:
        debug.debugFile.flush()


class SpeechServer(speechserver.SpeechServer):
    _instance = None

    @staticmethod
    def getFactoryName():
        return "Null speech"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._instance is None:
            SpeechServer._instance = SpeechServer()
        return SpeechServer._instance

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._instance = None

    def getInfo(self):
        return ["Null speech", "null"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        _flush()

    def speakCharacter(self, character, acss=None):
        _flush()

    def speakKeyEvent(self, event, acss=None):
        _flush()

    def sayAll(self, utteranceIterator, progressCallback):
        for _context, _acss in utteranceIterator:
            pass
        _flush()
