-- Tables of the Bloodlinery database file. Text compares ignoring ASCII letter case (COLLATE NOCASE);
-- names of horses are sought and ordered by their name key (below).

CREATE TABLE Pedigree (
    prodogy   TEXT COLLATE NOCASE,
    sire      TEXT COLLATE NOCASE,
    dam       TEXT COLLATE NOCASE,
    reg       TEXT COLLATE NOCASE,
    Sex       TEXT COLLATE NOCASE,
    breed     TEXT COLLATE NOCASE,
    Color     TEXT COLLATE NOCASE,
    Owner     TEXT COLLATE NOCASE,
    Height    TEXT COLLATE NOCASE,
    markings  TEXT COLLATE NOCASE,
    birthdate TEXT COLLATE NOCASE,
    nickname  TEXT COLLATE NOCASE,
    awards    TEXT COLLATE NOCASE,
    Picture   TEXT COLLATE NOCASE,
    Original  TEXT COLLATE NOCASE
);

-- Every lookup of a horse by name seeks on this index; its order is name order. namekey() is the
-- program's order of names: letter case ignored, a letter with a diacritic among its base letters
-- ("Étoile" with the E's, "ß" as "ss"). The program registers it on each of its connections; other
-- tools read the file as it is, but need namekey() to write a name.
CREATE INDEX Prodogy ON Pedigree (namekey(prodogy));
-- The horse list in name order, read from the index alone.
CREATE INDEX PedigreeNames ON Pedigree (namekey(prodogy), prodogy);
-- The edit, the deletion and the add select a horse's own row by name.
CREATE INDEX PedigreeProdogy ON Pedigree (prodogy);
-- The rename, the deletion and the progeny query select by parent; the sire and dam lists list them
-- in name order, each spelling apart (two horses of one name key in an older file).
CREATE INDEX PedigreeSire ON Pedigree (sire);
CREATE INDEX PedigreeDam ON Pedigree (dam);
CREATE INDEX PedigreeSireNames ON Pedigree (namekey(sire), sire COLLATE BINARY);
CREATE INDEX PedigreeDamNames ON Pedigree (namekey(dam), dam COLLATE BINARY);
-- The horse dialog's breed and owner lists read their distinct values by seeking. The start adds them
-- to a file made without them.
CREATE INDEX PedigreeBreed ON Pedigree (breed);
CREATE INDEX PedigreeOwner ON Pedigree (Owner);

-- The first row is the options record. Colours hold a colour number or its decimal text, hence no type.
CREATE TABLE Options (
    Color,
    textcolor,
    Remove       TEXT,
    firstime     TEXT,
    optQuality0  INTEGER,
    optQuality1  INTEGER,
    chkColor     INTEGER,
    chkGeneral   INTEGER,
    chkAwards    INTEGER,
    chkReg       INTEGER,
    chkPicture   INTEGER,
    txtCopies,
    cboGen,
    optPortrait  INTEGER,
    optLandScape INTEGER
);

-- The progeny of the last progeny report.
CREATE TABLE ProdPrint (
    sire    TEXT COLLATE NOCASE,
    prodogy TEXT COLLATE NOCASE,
    dam     TEXT COLLATE NOCASE,
    reg     TEXT COLLATE NOCASE,
    awards  TEXT COLLATE NOCASE
);

-- The older files copied into this one by the migration at start, known by the SHA-256 digest of their
-- contents, with the names not copied that are still to be told (one a line). A row is committed with
-- the copy itself, so that a start cut short before the older file was renamed is finished, not redone.
CREATE TABLE Migration (
    digest    TEXT,
    notCopied TEXT
);
