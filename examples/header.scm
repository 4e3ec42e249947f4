; Demo airfield - SCASM header
; Scenery area around the reference point, generated blocks follow
Header( 1 46:13 46:12 7:21 7:18 )
LatRange( 46:12 46:13 )
