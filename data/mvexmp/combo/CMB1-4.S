Stamped
RollRckr
ShaftRkr
OHC-Fol
OHC-Bkt
-9999
