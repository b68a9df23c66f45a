"""The game's data tables in readable form: actors, weapons, vehicles and levels.

make_data.py writes these into content/data/*.dat. Every row lists every key of its file, so no
value falls back to the reader's default of 0 by accident. The reasoning behind the numbers is in
levels/README.md. Speeds are pixels per frame at 60 frames a second; accelerations are pixels per
frame per second; delays and breath are seconds.
"""

# Keys of each file in the order they are written, with their kind: "int" keys are read by the game
# as whole numbers (so they are written without a fraction), "float" keys as fractional numbers,
# "text" as they stand.
ACTOR_KEYS = [
    ("speed", "float"),
    ("walkoffledges", "int"),
    ("breath", "int"),
    ("weapon", "int"),
    ("minshootdelay", "float"),
    ("maxshootdelay", "float"),
    ("deadly", "int"),
    ("vehicle", "int"),
    ("health", "int"),
    ("fly", "int"),
    ("yspeed", "float"),
    ("yaccel", "float"),
]

LEVEL_KEYS = [
    ("name", "text"),
    ("levelx", "int"),
    ("levely", "int"),
    ("fg", "int"),
    ("mg", "int"),
    ("bg", "int"),
    ("time", "int"),
    ("music", "int"),
]

WEAPON_KEYS = [
    ("xspeed", "float"),
    ("yspeed", "float"),
    ("xaccel", "float"),
    ("yaccel", "float"),
    ("reload", "float"),
    ("pickup", "float"),
    ("explosion", "float"),
    ("power", "float"),
]

VEHICLE_KEYS = [
    ("changeto", "int"),
    ("xspeed", "float"),
    ("yspeed", "float"),
    ("top", "int"),
    ("topx", "int"),
    ("topy", "int"),
    ("bot", "int"),
    ("botx", "int"),
    ("boty", "int"),
    ("fragile", "int"),
    ("fall", "int"),
    ("explosion", "int"),
]

# Actor kinds: 0 the kiwi, 1-6 land enemies, 7-8 water enemies, 9-10 bosses.
# Columns: speed, walkoffledges, breath, weapon, minshootdelay, maxshootdelay, deadly, vehicle,
#          health, fly, yspeed, yaccel
ACTORS = {
    # The kiwi: quick on foot; ten seconds of air; starts with the seed shooter (weapon 1) since
    # enemies fall only to shots; a kiwi made in mid-air (a checkpoint taken while riding) gets a
    # twin balloon so it does not drop into the pit it was crossing.
    0: dict(name="kiwi", speed=3.0, walkoffledges=0, breath=10, weapon=1, minshootdelay=0,
            maxshootdelay=0, deadly=0, vehicle=0, health=1, fly=0, yspeed=0, yaccel=0),
    # Beetle: slow, harmless to approach from above, turns at every ledge. The first enemy.
    1: dict(name="beetle", speed=0.8, walkoffledges=0, breath=2, weapon=0, minshootdelay=0,
            maxshootdelay=0, deadly=1, vehicle=-1, health=1, fly=0, yspeed=0, yaccel=0),
    # Hedgehog: quicker, follows the kiwi down ledges and hops as it steps off.
    2: dict(name="hedgehog", speed=1.4, walkoffledges=2, breath=2, weapon=0, minshootdelay=0,
            maxshootdelay=0, deadly=1, vehicle=-1, health=2, fly=0, yspeed=0, yaccel=0),
    # Frog: slow walker that lobs seeds in an arc every two to four seconds.
    3: dict(name="frog", speed=0.6, walkoffledges=0, breath=-1, weapon=3, minshootdelay=2.0,
            maxshootdelay=4.0, deadly=1, vehicle=-1, health=2, fly=0, yspeed=0, yaccel=0),
    # Crow: flies in gentle waves and drops a bomb when right above the kiwi.
    4: dict(name="crow", speed=1.2, walkoffledges=0, breath=2, weapon=4, minshootdelay=1.5,
            maxshootdelay=3.0, deadly=1, vehicle=-1, health=1, fly=1, yspeed=1.0, yaccel=2.0),
    # Weasel pilot: walks and steps down toward a lower kiwi; made in mid-air (from a portal in the
    # sky) it rides a blimp toward the kiwi and fires the cannon.
    5: dict(name="weasel", speed=1.0, walkoffledges=1, breath=2, weapon=2, minshootdelay=2.5,
            maxshootdelay=4.5, deadly=1, vehicle=4, health=2, fly=0, yspeed=0, yaccel=0),
    # Badger: slow and tough, fires a rocket now and then; in mid-air it rides a storm cloud.
    6: dict(name="badger", speed=0.5, walkoffledges=1, breath=3, weapon=6, minshootdelay=3.0,
            maxshootdelay=5.0, deadly=1, vehicle=6, health=5, fly=0, yspeed=0, yaccel=0),
    # Fish: swims to and fro and bobs up and down, never leaving the water (fly 1 keeps it in).
    7: dict(name="fish", speed=0.9, walkoffledges=0, breath=-1, weapon=0, minshootdelay=0,
            maxshootdelay=0, deadly=1, vehicle=-1, health=1, fly=1, yspeed=0.8, yaccel=1.5),
    # Pike: faster and wider swings; two shots to stop.
    8: dict(name="pike", speed=1.6, walkoffledges=0, breath=-1, weapon=0, minshootdelay=0,
            maxshootdelay=0, deadly=1, vehicle=-1, health=2, fly=1, yspeed=1.4, yaccel=3.0),
    # Boss of levels 1-9: a floating toad king lobbing grenades; forty hits of the seed shooter.
    9: dict(name="toad king", speed=0.8, walkoffledges=0, breath=-1, weapon=5, minshootdelay=1.2,
            maxshootdelay=2.4, deadly=1, vehicle=-1, health=40, fly=1, yspeed=0.8, yaccel=1.0),
    # Boss of levels 10-16: the saucer captain, faster, firing fireballs.
    10: dict(name="saucer captain", speed=1.2, walkoffledges=0, breath=-1, weapon=7,
             minshootdelay=0.8, maxshootdelay=1.6, deadly=1, vehicle=-1, health=60, fly=1,
             yspeed=1.2, yaccel=1.5),
}

# Weapons 1-7 (0 is unarmed and has no row).
# Columns: xspeed, yspeed, xaccel, yaccel, reload, pickup, explosion, power
WEAPONS = {
    # Seed shooter: the kiwi's own; straight, quick, one point of damage.
    1: dict(name="seed shooter", xspeed=6.0, yspeed=0, xaccel=0, yaccel=0, reload=0.25, pickup=1,
            explosion=0, power=0),
    # Cannon: slow to reload, three points, explodes; kicks a ridden vehicle back (the game's rule
    # for weapon 2).
    2: dict(name="cannon", xspeed=5.0, yspeed=0, xaccel=3.0, yaccel=0, reload=0.7, pickup=1,
            explosion=1, power=2),
    # Seed lob: thrown up and forward, falls in an arc.
    3: dict(name="seed lob", xspeed=3.0, yspeed=-3.5, xaccel=0, yaccel=10.0, reload=0.5,
            pickup=1, explosion=0, power=1),
    # Bomb: xspeed 0 marks it as dropped; falls faster and faster, explodes.
    4: dict(name="bomb", xspeed=0, yspeed=1.0, xaccel=0, yaccel=12.0, reload=1.0, pickup=0,
            explosion=1, power=2),
    # Grenade: a high lob that explodes.
    5: dict(name="grenade", xspeed=2.5, yspeed=-4.5, xaccel=0, yaccel=12.0, reload=0.8, pickup=1,
            explosion=1, power=2),
    # Rocket: starts slow and speeds up along its flight, explodes, hits hard.
    6: dict(name="rocket", xspeed=1.5, yspeed=0, xaccel=15.0, yaccel=0, reload=1.0, pickup=1,
            explosion=1, power=4),
    # Fireball: the saucer captain's; quick, straight, explodes; not dropped.
    7: dict(name="fireball", xspeed=4.5, yspeed=0, xaccel=2.0, yaccel=0, reload=0.5, pickup=0,
            explosion=1, power=1),
}

# Vehicle types 0-7. Levels place types 0 and 1; the others come from hits (changeto) and from
# the vehicle column of the actors. Every chain of changeto ends in removal (-1).
# A seat with a positive y offset hangs below the vehicle's centre; a negative one sits on top.
# Columns: changeto, xspeed, yspeed, top, topx, topy, bot, botx, boty, fragile, fall, explosion
# (explosion: 0 pop sound, 1 one explosion, 2 three, 3 none)
VEHICLES = {
    # Twin balloon: floats, the rider hangs in the basket below; walls and ceilings pop one balloon.
    0: dict(name="twin balloon", changeto=2, xspeed=4.5, yspeed=3.5, top=1, topx=0, topy=24,
            bot=0, botx=0, boty=0, fragile=1, fall=0, explosion=0),
    # Propeller craft: sturdy, falls when nobody flies it; a seat on top and a hook below, so
    # two kiwis can share it. A hit leaves it smoking.
    1: dict(name="propeller craft", changeto=3, xspeed=2.5, yspeed=1.8, top=1, topx=0, topy=-22,
            bot=1, botx=0, boty=26, fragile=0, fall=1, explosion=1),
    # Single balloon: what is left of a twin balloon; the next knock pops it.
    2: dict(name="single balloon", changeto=-1, xspeed=3.5, yspeed=2.8, top=1, topx=0, topy=24,
            bot=0, botx=0, boty=0, fragile=1, fall=0, explosion=0),
    # Smoking propeller craft: slower; the next hit blows it up.
    3: dict(name="smoking craft", changeto=-1, xspeed=1.8, yspeed=1.2, top=1, topx=0, topy=-22,
            bot=1, botx=0, boty=26, fragile=0, fall=1, explosion=2),
    # Blimp: the weasels' airship; a hit tears it. The pilot stands in the car under the envelope
    # (tools/art/items.py draws the car's floor under the seat).
    4: dict(name="blimp", changeto=5, xspeed=3.0, yspeed=2.0, top=1, topx=0, topy=10, bot=0,
            botx=0, boty=0, fragile=0, fall=0, explosion=1),
    # Torn blimp: sinks when empty; the next hit pops it.
    5: dict(name="torn blimp", changeto=-1, xspeed=2.4, yspeed=1.6, top=1, topx=0, topy=10,
            bot=0, botx=0, boty=0, fragile=1, fall=1, explosion=0),
    # Storm cloud: the badgers' ride, slow; a hit shrinks it.
    6: dict(name="storm cloud", changeto=7, xspeed=2.0, yspeed=1.5, top=1, topx=0, topy=-20,
            bot=0, botx=0, boty=0, fragile=0, fall=0, explosion=3),
    # Wisp of cloud: the next hit blows it away.
    7: dict(name="wisp", changeto=-1, xspeed=2.0, yspeed=1.5, top=1, topx=0, topy=-20, bot=0,
            botx=0, boty=0, fragile=1, fall=0, explosion=3),
}

# Backdrop moods (media\backdrops\bgN.png, mgN.png, fgN.png).
MOODS = {"meadow": 1, "forest": 2, "caves": 3, "lake": 4, "night": 5, "snow": 6, "volcano": 7,
         "sky": 8}

# Levels that share a mood with another show a variant look of it, so no two look alike: its own
# backdrops (media\backdrops\bgN.png, mgN.png, fgN.png, N from 9) and tile set (the tileset line
# of levels/<n>.txt names the look). tools/art/variants.py draws them under these numbers.
LOOKS = {10: ("orchard", 9), 16: ("summit", 10), 12: ("cinder", 11), 14: ("drowned", 12),
         15: ("thornwood", 13), 13: ("sunset", 14), 11: ("dusk", 15)}

# Music tracks by mood (media\sounds\musicN.ogg); 0 is the title, 11 the game over.
MUSIC = {"meadow": 1, "lake": 2, "sky": 3, "forest": 4, "caves": 5, "night": 6, "snow": 7,
         "volcano": 8, "boss": 9, "final": 10}

# Levels that have a map. Positions on the level-selection map come from levels/map_stops.txt.
# time: -1 no countdown; a survival level gives its seconds, enough that a kiwi standing still at
# the start is lost five seconds or more before they run out.
LEVELS = {
    1: dict(name="Mossy Meadow", backdrop="meadow", music="meadow", time=-1),
    2: dict(name="Lantern Lake", backdrop="lake", music="lake", time=-1),
    3: dict(name="Windy Heights", backdrop="sky", music="sky", time=-1),
    4: dict(name="Fernshade Oak", backdrop="forest", music="forest", time=-1),
    5: dict(name="Glowworm Mine", backdrop="caves", music="caves", time=-1),
    6: dict(name="Moonlit Mere", backdrop="night", music="night", time=30),
    7: dict(name="Frozen Pass", backdrop="snow", music="snow", time=-1),
    8: dict(name="Toad Throne", backdrop="lake", music="boss", time=-1),
    9: dict(name="Ashfall Gorge", backdrop="volcano", music="volcano", time=-1),
    10: dict(name="Night Orchard", backdrop="night", music="night", time=-1),
    11: dict(name="Hail Ridge", backdrop="snow", music="snow", time=-1),
    12: dict(name="Cinder Steps", backdrop="volcano", music="volcano", time=-1),
    13: dict(name="Cloud Siege", backdrop="sky", music="sky", time=48),
    14: dict(name="Drowned Caves", backdrop="caves", music="caves", time=-1),
    15: dict(name="Thornwood", backdrop="forest", music="forest", time=-1),
    16: dict(name="Starfall Peak", backdrop="night", music="final", time=-1),
}
