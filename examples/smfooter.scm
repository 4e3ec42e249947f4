; Demo airfield - end of the generated blocks
