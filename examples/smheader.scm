; Demo airfield - Scenery Maker header
; Generated blocks follow
