"""Every word the game shows, in each language, and the end credits.

make_data.py writes content/language/language.<code> (Latin-1, CR LF: line 1 the display name,
then key:value lines) and content/data/endgame.dat from here. This file is UTF-8; every text must
also be representable in Latin-1, which make_data.py checks.
"""

# Language code -> display name shown in the options menu (line 1 of the file).
LANGUAGES = {
    "en": "English",
    "de": "Deutsch",
    "fr": "Français",
}

# key -> {code: text}. Keys are written with this letter case; the game compares them without
# regard to case. Order here is the order in the files.
STRINGS = {
    # Window title and the caption under the logo.
    "apptitle": {"en": "Glimmerfen", "de": "Glimmerfen", "fr": "Glimmerfen"},
    "title": {"en": "A kiwi's rescue", "de": "Ein Kiwi als Retter", "fr": "Un kiwi à la rescousse"},
    # Title menu.
    "Start1": {"en": "1 Player", "de": "1 Spieler", "fr": "1 joueur"},
    "Start2": {"en": "2 Players", "de": "2 Spieler", "fr": "2 joueurs"},
    "EasyMode": {"en": "Easy mode", "de": "Leichter Modus", "fr": "Mode facile"},
    "Options": {"en": "Options", "de": "Optionen", "fr": "Options"},
    "Quit": {"en": "Quit", "de": "Beenden", "fr": "Quitter"},
    "Yes": {"en": "Yes", "de": "Ja", "fr": "Oui"},
    "No": {"en": "No", "de": "Nein", "fr": "Non"},
    # Options menu.
    "Fullscreen": {"en": "Full screen", "de": "Vollbild", "fr": "Plein écran"},
    "Music": {"en": "Music", "de": "Musik", "fr": "Musique"},
    "Sound": {"en": "Sound effects", "de": "Soundeffekte", "fr": "Effets sonores"},
    "Control1": {"en": "Controls player 1", "de": "Steuerung Spieler 1",
                 "fr": "Commandes joueur 1"},
    "Control2": {"en": "Controls player 2", "de": "Steuerung Spieler 2",
                 "fr": "Commandes joueur 2"},
    "Reset": {"en": "Reset progress", "de": "Fortschritt zurücksetzen",
              "fr": "Effacer la progression"},
    "Language": {"en": "Language", "de": "Sprache", "fr": "Langue"},
    "Back": {"en": "Back", "de": "Zurück", "fr": "Retour"},
    # Controls menu.
    "Left": {"en": "Left", "de": "Links", "fr": "Gauche"},
    "Right": {"en": "Right", "de": "Rechts", "fr": "Droite"},
    "Up": {"en": "Up", "de": "Hoch", "fr": "Haut"},
    "Down": {"en": "Down", "de": "Runter", "fr": "Bas"},
    "Shoot": {"en": "Shoot", "de": "Schießen", "fr": "Tirer"},
    "Jump": {"en": "Jump", "de": "Springen", "fr": "Sauter"},
    "JoyPad": {"en": "Gamepad", "de": "Gamepad", "fr": "Manette"},
    # Level-selection map: the land's name above the letters' word, and the two prompts. The land
    # is called Verdania in every language, as in the README and on the map itself.
    "Verdania": {"en": "Verdania", "de": "Verdania", "fr": "Verdania"},
    "SelectLevel": {"en": "Up and down: choose a level", "de": "Hoch und runter: Level wählen",
                    "fr": "Haut et bas : choisir un niveau"},
    "PressFire": {"en": "Press fire to start", "de": "Zum Starten Feuer drücken",
                  "fr": "Appuyez sur tir pour jouer"},
    # Level intro.
    "Ready": {"en": "Ready", "de": "Auf die Plätze", "fr": "À vos marques"},
    "Set": {"en": "Set", "de": "Fertig", "fr": "Prêts"},
    "Go": {"en": "Go!", "de": "Los!", "fr": "Partez !"},
    # During play.
    "StayAlive": {"en": "Stay alive!", "de": "Durchhalten!", "fr": "Tenez bon !"},
    "Items": {"en": "Items", "de": "Fundstücke", "fr": "Objets"},
    "map": {"en": "Map", "de": "Karte", "fr": "Carte"},
    # Pause menu.
    "Resume": {"en": "Resume", "de": "Fortsetzen", "fr": "Reprendre"},
    "Retry": {"en": "Try again", "de": "Nochmal versuchen", "fr": "Réessayer"},
    "ExitTitle": {"en": "Back to the title", "de": "Zurück zum Titel", "fr": "Retour au titre"},
    # Game-over screen.
    "Continue": {"en": "Continue?", "de": "Weiterspielen?", "fr": "Continuer ?"},
    "GameOver": {"en": "Game over", "de": "Spiel vorbei", "fr": "Partie terminée"},
    # End credits (the "$" lines of endgame.dat).
    "EndWellDone": {"en": "Well done!", "de": "Geschafft!", "fr": "Bravo !"},
    "EndRescued": {"en": "All your friends are home again.",
                   "de": "Alle Freunde sind wieder daheim.",
                   "fr": "Tous vos amis sont rentrés."},
    "EndMadeBy": {"en": "Made by", "de": "Ein Spiel von", "fr": "Réalisé par"},
    "EndFonts": {"en": "Fonts", "de": "Schriften", "fr": "Polices"},
    "EndBasedOn": {"en": "based on Bitstream Vera", "de": "auf Basis von Bitstream Vera",
                   "fr": "d'après Bitstream Vera"},
    "EndTools": {"en": "Made with", "de": "Erstellt mit", "fr": "Créé avec"},
    "EndThanks": {"en": "Thank you for playing!", "de": "Danke fürs Spielen!",
                  "fr": "Merci d'avoir joué !"},
    "EndPressKey": {"en": "Press a key", "de": "Taste drücken", "fr": "Appuyez sur une touche"},
}

# The end credits, one line each; "$Key" lines are translated through STRINGS, the others are
# shown as they stand. An empty line is a gap. At most 100 lines; each fits the screen width in the
# main font (16 pixels a character, 640 pixels: at most 38 characters with a margin).
CREDITS = [
    "$EndWellDone",
    "$EndRescued",
    "",
    "",
    "Glimmerfen",
    "",
    "$EndMadeBy",
    "The Glimmerfen team",
    "",
    "$EndFonts",
    "The DejaVu fonts",
    "$EndBasedOn",
    "",
    "$EndTools",
    "C++20 and SDL2",
    "libpng, libogg, libvorbis",
    "Python, Pillow, NumPy",
    "vorbis-tools",
    "GCC, Clang, CMake",
    "GoogleTest",
    "",
    "",
    "$EndThanks",
    "",
    "",
    "",
    "$EndPressKey",
]
