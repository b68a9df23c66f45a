RATE = 44100
CHANNELS = 2
QUALITY = 2
TRACKS = {}
def length_seconds(name): return 0
def render(name): raise KeyError(name)
