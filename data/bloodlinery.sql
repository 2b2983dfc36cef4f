-- Bloodlinery: the rows that come with the program's database file.
--
-- This script runs right after schema.sql, which creates the tables. It holds:
--   * the options record (the first and only row of Options);
--   * the sample horses, grouped by family, each one followed by its companion
--     record: a row named 'zzzzz' plus the horse's name, holding a copy of the
--     horse's details with the horse itself as sire (stallion or gelding) or as
--     dam (mare), the other parent 'Unknown'.
--
-- Conventions: Sex is 'Sire' for a stallion or gelding and 'Dam' for a mare; a
-- parent or detail that is not known is the text 'Unknown'; lines of the awards
-- are separated by a carriage return and line feed; pictures live in the
-- program's folder, which the build binds to the parameter :program_folder
-- (in the sqlite3 shell: .parameter set :program_folder '/the/folder'). Every
-- sample row is marked Original 'Y'.
--
-- All horses, owners and studs are invented. Aldoran Star is the first horse in
-- name order; his chart is filled four generations back.

-- The options record.
INSERT INTO Options (Color, textcolor, Remove, firstime, optQuality0, optQuality1, chkColor, chkGeneral,
                     chkAwards, chkReg, chkPicture, txtCopies, cboGen, optPortrait, optLandScape)
    VALUES ('12632256', '0', 'No', 'Yes', 1, 0, 1, 1, 1, 1, 1, '1', '5', 1, 0);

-- ----------------------------------------------------------------------------------------------
-- Aldoran Star, his foal Starlit Reverie and her dam Tamsin Rose.
-- Aldoran Star is by Northwind out of Lady's Promise; Silver Emir is his great-grandsire
-- on both sides, through Windhaven Sultan and through Tamarind Prince.
-- ----------------------------------------------------------------------------------------------

-- Aldoran Star (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Aldoran Star', 'Northwind', 'Lady''s Promise', 'AR-0217745', 'Sire', 'Arabian', 'Grey', 'Halvard & Ines Strom', '15.1 hh', 'Star and snip, left hind sock', '04/12/2001', 'Star', 'Champion Junior Stallion 2003' || char(13) || char(10) || 'Regional Champion Stallion 2005' || char(13) || char(10) || 'Reserve National Champion Stallion 2006', :program_folder || '/pictures/star_of_aldoran.jpg', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzAldoran Star', 'Aldoran Star', 'Unknown', 'AR-0217745', 'Sire', 'Arabian', 'Grey', 'Halvard & Ines Strom', '15.1 hh', 'Star and snip, left hind sock', '04/12/2001', 'Star', 'Champion Junior Stallion 2003' || char(13) || char(10) || 'Regional Champion Stallion 2005' || char(13) || char(10) || 'Reserve National Champion Stallion 2006', :program_folder || '/pictures/star_of_aldoran.jpg', 'Y');

-- Tamsin Rose (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Tamsin Rose', 'Dawnridge Khan', 'Unknown', 'AR-0198302', 'Dam', 'Arabian', 'Black', 'Ottilie Marsh', '14.3 hh', 'Small star', '05/30/1998', 'Tammy', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzTamsin Rose', 'Unknown', 'Tamsin Rose', 'AR-0198302', 'Dam', 'Arabian', 'Black', 'Ottilie Marsh', '14.3 hh', 'Small star', '05/30/1998', 'Tammy', 'Unknown', 'Unknown', 'Y');

-- Starlit Reverie (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Starlit Reverie', 'Aldoran Star', 'Tamsin Rose', 'AR-0251190', 'Dam', 'Arabian', 'Grey', 'Halvard & Ines Strom', '14.3 hh', 'Star, both hind socks', '03/02/2007', 'Reverie', 'Champion Yearling Filly 2008', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzStarlit Reverie', 'Unknown', 'Starlit Reverie', 'AR-0251190', 'Dam', 'Arabian', 'Grey', 'Halvard & Ines Strom', '14.3 hh', 'Star, both hind socks', '03/02/2007', 'Reverie', 'Champion Yearling Filly 2008', 'Unknown', 'Y');

-- ----------------------------------------------------------------------------------------------
-- The Silver Emir line. Silver Emir is the grey stallion that appears twice in
-- Aldoran Star's pedigree.
-- ----------------------------------------------------------------------------------------------

-- Desert Falcon (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Desert Falcon', 'Unknown', 'Unknown', 'AR-0041207', 'Sire', 'Arabian', 'Bay', 'Corwin Ashgrove', '15.0 hh', 'Stripe', '06/18/1970', 'Unknown', 'Champion Stallion 1975', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzDesert Falcon', 'Desert Falcon', 'Unknown', 'AR-0041207', 'Sire', 'Arabian', 'Bay', 'Corwin Ashgrove', '15.0 hh', 'Stripe', '06/18/1970', 'Unknown', 'Champion Stallion 1975', 'Unknown', 'Y');

-- Moonlit Sabra (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Moonlit Sabra', 'Unknown', 'Unknown', 'AR-0042388', 'Dam', 'Arabian', 'Grey', 'Corwin Ashgrove', '14.2 hh', 'None', '02/09/1971', 'Sabra', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzMoonlit Sabra', 'Unknown', 'Moonlit Sabra', 'AR-0042388', 'Dam', 'Arabian', 'Grey', 'Corwin Ashgrove', '14.2 hh', 'None', '02/09/1971', 'Sabra', 'Unknown', 'Unknown', 'Y');

-- Silver Emir (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Silver Emir', 'Desert Falcon', 'Moonlit Sabra', 'AR-0089914', 'Sire', 'Arabian', 'Flea-bitten grey', 'Corwin Ashgrove', '15.1 hh', 'Blaze, right fore sock', '03/21/1978', 'Emir', 'Champion Stallion 1982' || char(13) || char(10) || 'National Top Ten Stallion 1983' || char(13) || char(10) || 'Sire of Merit 1990', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzSilver Emir', 'Silver Emir', 'Unknown', 'AR-0089914', 'Sire', 'Arabian', 'Flea-bitten grey', 'Corwin Ashgrove', '15.1 hh', 'Blaze, right fore sock', '03/21/1978', 'Emir', 'Champion Stallion 1982' || char(13) || char(10) || 'National Top Ten Stallion 1983' || char(13) || char(10) || 'Sire of Merit 1990', 'Unknown', 'Y');

-- ----------------------------------------------------------------------------------------------
-- The Windhaven family: the sire's sire's side, down to Northwind.
-- ----------------------------------------------------------------------------------------------

-- Kestrel Bey (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Kestrel Bey', 'Unknown', 'Unknown', 'AR-0050236', 'Sire', 'Arabian', 'Bay', 'Windhaven Farm', '14.3 hh', 'Star', '05/04/1972', 'Unknown', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzKestrel Bey', 'Kestrel Bey', 'Unknown', 'AR-0050236', 'Sire', 'Arabian', 'Bay', 'Windhaven Farm', '14.3 hh', 'Star', '05/04/1972', 'Unknown', 'Unknown', 'Unknown', 'Y');

-- Windhaven Rose (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Windhaven Rose', 'Kestrel Bey', 'Unknown', 'AR-0094471', 'Dam', 'Arabian', 'Chestnut', 'Windhaven Farm', '14.2 hh', 'Blaze, four white socks', '04/27/1980', 'Rosie', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzWindhaven Rose', 'Unknown', 'Windhaven Rose', 'AR-0094471', 'Dam', 'Arabian', 'Chestnut', 'Windhaven Farm', '14.2 hh', 'Blaze, four white socks', '04/27/1980', 'Rosie', 'Unknown', 'Unknown', 'Y');

-- Windhaven Sultan (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Windhaven Sultan', 'Silver Emir', 'Windhaven Rose', 'AR-0133058', 'Sire', 'Arabian', 'Grey', 'Windhaven Farm', '15.0 hh', 'Star and strip', '03/15/1986', 'Sultan', 'Champion Stallion 1990' || char(13) || char(10) || 'Reserve Champion Stallion 1991', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzWindhaven Sultan', 'Windhaven Sultan', 'Unknown', 'AR-0133058', 'Sire', 'Arabian', 'Grey', 'Windhaven Farm', '15.0 hh', 'Star and strip', '03/15/1986', 'Sultan', 'Champion Stallion 1990' || char(13) || char(10) || 'Reserve Champion Stallion 1991', 'Unknown', 'Y');

-- Northwind (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Northwind', 'Windhaven Sultan', 'Misty Harbor', 'AR-0170623', 'Sire', 'Arabian', 'Grey', 'Halvard & Ines Strom', '15.2 hh', 'Snip, left fore coronet', '05/02/1994', 'Windy', 'Champion Stallion 1998' || char(13) || char(10) || 'Reserve Champion Stallion 1999' || char(13) || char(10) || 'Top Ten Endurance 100 Miles 2000', :program_folder || '/pictures/northwind.bmp', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzNorthwind', 'Northwind', 'Unknown', 'AR-0170623', 'Sire', 'Arabian', 'Grey', 'Halvard & Ines Strom', '15.2 hh', 'Snip, left fore coronet', '05/02/1994', 'Windy', 'Champion Stallion 1998' || char(13) || char(10) || 'Reserve Champion Stallion 1999' || char(13) || char(10) || 'Top Ten Endurance 100 Miles 2000', :program_folder || '/pictures/northwind.bmp', 'Y');

-- ----------------------------------------------------------------------------------------------
-- The Harbor family: the sire's dam's side, down to Misty Harbor.
-- ----------------------------------------------------------------------------------------------

-- Sea Mist (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Sea Mist', 'Unknown', 'Unknown', 'AR-0055102', 'Dam', 'Arabian', 'Grey', 'Tidewater Arabians', '14.1 hh', 'None', '04/01/1973', 'Unknown', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzSea Mist', 'Unknown', 'Sea Mist', 'AR-0055102', 'Dam', 'Arabian', 'Grey', 'Tidewater Arabians', '14.1 hh', 'None', '04/01/1973', 'Unknown', 'Unknown', 'Unknown', 'Y');

-- Harbor Light (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Harbor Light', 'Unknown', 'Sea Mist', 'AR-0087560', 'Sire', 'Arabian', 'Grey', 'Tidewater Arabians', '15.0 hh', 'Star', '06/11/1979', 'Beacon', 'Champion Stallion 1984', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzHarbor Light', 'Harbor Light', 'Unknown', 'AR-0087560', 'Sire', 'Arabian', 'Grey', 'Tidewater Arabians', '15.0 hh', 'Star', '06/11/1979', 'Beacon', 'Champion Stallion 1984', 'Unknown', 'Y');

-- Storm Petrel (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Storm Petrel', 'Unknown', 'Unknown', 'Unknown', 'Sire', 'Arabian', 'Bay', 'Tidewater Arabians', '14.3 hh', 'Right hind sock', '1972', 'Unknown', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzStorm Petrel', 'Storm Petrel', 'Unknown', 'Unknown', 'Sire', 'Arabian', 'Bay', 'Tidewater Arabians', '14.3 hh', 'Right hind sock', '1972', 'Unknown', 'Unknown', 'Unknown', 'Y');

-- Seaborne Lass (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Seaborne Lass', 'Unknown', 'Unknown', 'AR-0057719', 'Dam', 'Arabian', 'Chestnut', 'Tidewater Arabians', '14.2 hh', 'Broad blaze', '03/08/1974', 'Lassie', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzSeaborne Lass', 'Unknown', 'Seaborne Lass', 'AR-0057719', 'Dam', 'Arabian', 'Chestnut', 'Tidewater Arabians', '14.2 hh', 'Broad blaze', '03/08/1974', 'Lassie', 'Unknown', 'Unknown', 'Y');

-- Tern Dancer (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Tern Dancer', 'Storm Petrel', 'Seaborne Lass', 'AR-0099245', 'Dam', 'Arabian', 'Dark bay', 'Tidewater Arabians', '14.2 hh', 'Star, left hind sock', '05/19/1981', 'Ternie', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzTern Dancer', 'Unknown', 'Tern Dancer', 'AR-0099245', 'Dam', 'Arabian', 'Dark bay', 'Tidewater Arabians', '14.2 hh', 'Star, left hind sock', '05/19/1981', 'Ternie', 'Unknown', 'Unknown', 'Y');

-- Misty Harbor (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Misty Harbor', 'Harbor Light', 'Tern Dancer', 'AR-0141887', 'Dam', 'Arabian', 'Rose grey', 'Marguerite Okonkwo-Blake', '14.3 hh', 'Star and snip', '04/23/1988', 'Misty', 'Champion Mare 1993' || char(13) || char(10) || 'Producer of Merit 1999', :program_folder || '/pictures/misty_harbor.jpg', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzMisty Harbor', 'Unknown', 'Misty Harbor', 'AR-0141887', 'Dam', 'Arabian', 'Rose grey', 'Marguerite Okonkwo-Blake', '14.3 hh', 'Star and snip', '04/23/1988', 'Misty', 'Champion Mare 1993' || char(13) || char(10) || 'Producer of Merit 1999', :program_folder || '/pictures/misty_harbor.jpg', 'Y');

-- ----------------------------------------------------------------------------------------------
-- The Tamarind family: the dam's sire's side, down to Tamarind Prince, a son of Silver Emir.
-- ----------------------------------------------------------------------------------------------

-- Redwood Pasha (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Redwood Pasha', 'Unknown', 'Unknown', 'AR-0051840', 'Sire', 'Arabian', 'Chestnut', 'Delphine Rourke', '15.0 hh', 'Blaze, both hind socks', '07/14/1972', 'Pasha', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzRedwood Pasha', 'Redwood Pasha', 'Unknown', 'AR-0051840', 'Sire', 'Arabian', 'Chestnut', 'Delphine Rourke', '15.0 hh', 'Blaze, both hind socks', '07/14/1972', 'Pasha', 'Unknown', 'Unknown', 'Y');

-- Copper Penny (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Copper Penny', 'Redwood Pasha', 'Unknown', 'AR-0093316', 'Dam', 'Arabian', 'Liver chestnut', 'Delphine Rourke', '14.2 hh', 'Star, flaxen mane', '05/05/1980', 'Penny', 'Champion Halter Mare 1984', :program_folder || '/pictures/copper_penny.gif', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzCopper Penny', 'Unknown', 'Copper Penny', 'AR-0093316', 'Dam', 'Arabian', 'Liver chestnut', 'Delphine Rourke', '14.2 hh', 'Star, flaxen mane', '05/05/1980', 'Penny', 'Champion Halter Mare 1984', :program_folder || '/pictures/copper_penny.gif', 'Y');

-- Tamarind Prince (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Tamarind Prince', 'Silver Emir', 'Copper Penny', 'AR-0137209', 'Sire', 'Arabian', 'Bay', 'Delphine Rourke', '15.1 hh', 'Star, right hind sock', '04/09/1987', 'Prince', 'Reserve Champion Stallion 1992', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzTamarind Prince', 'Tamarind Prince', 'Unknown', 'AR-0137209', 'Sire', 'Arabian', 'Bay', 'Delphine Rourke', '15.1 hh', 'Star, right hind sock', '04/09/1987', 'Prince', 'Reserve Champion Stallion 1992', 'Unknown', 'Y');

-- ----------------------------------------------------------------------------------------------
-- The Dawnridge family: the dam's dam's side, down to Lady's Promise, the dam of Aldoran Star.
-- ----------------------------------------------------------------------------------------------

-- Khan Rashid (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Khan Rashid', 'Unknown', 'Unknown', 'AR-0045573', 'Sire', 'Arabian', 'Black', 'Sparrow Hill Stud', '15.0 hh', 'None', '03/30/1971', 'Rashid', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzKhan Rashid', 'Khan Rashid', 'Unknown', 'AR-0045573', 'Sire', 'Arabian', 'Black', 'Sparrow Hill Stud', '15.0 hh', 'None', '03/30/1971', 'Rashid', 'Unknown', 'Unknown', 'Y');

-- Fairhill Mira (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Fairhill Mira', 'Unknown', 'Unknown', 'AR-0053961', 'Dam', 'Arabian', 'Bay', 'Sparrow Hill Stud', '14.1 hh', 'Snip', '04/16/1973', 'Mira', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzFairhill Mira', 'Unknown', 'Fairhill Mira', 'AR-0053961', 'Dam', 'Arabian', 'Bay', 'Sparrow Hill Stud', '14.1 hh', 'Snip', '04/16/1973', 'Mira', 'Unknown', 'Unknown', 'Y');

-- Dawnridge Khan (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Dawnridge Khan', 'Khan Rashid', 'Fairhill Mira', 'AR-0092148', 'Sire', 'Arabian', 'Black', 'Sparrow Hill Stud', '15.1 hh', 'Small star', '02/25/1980', 'Khan', 'Champion Stallion 1985' || char(13) || char(10) || 'Legion of Merit 1988', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzDawnridge Khan', 'Dawnridge Khan', 'Unknown', 'AR-0092148', 'Sire', 'Arabian', 'Black', 'Sparrow Hill Stud', '15.1 hh', 'Small star', '02/25/1980', 'Khan', 'Champion Stallion 1985' || char(13) || char(10) || 'Legion of Merit 1988', 'Unknown', 'Y');

-- Sparrow Hill Bella (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Sparrow Hill Bella', 'Unknown', 'Unknown', 'Unknown', 'Dam', 'Arabian', 'Bay', 'Sparrow Hill Stud', '14.2 hh', 'Left fore sock', '1975', 'Bella', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzSparrow Hill Bella', 'Unknown', 'Sparrow Hill Bella', 'Unknown', 'Dam', 'Arabian', 'Bay', 'Sparrow Hill Stud', '14.2 hh', 'Left fore sock', '1975', 'Bella', 'Unknown', 'Unknown', 'Y');

-- Velvet Sparrow (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Velvet Sparrow', 'Unknown', 'Sparrow Hill Bella', 'AR-0103674', 'Dam', 'Arabian', 'Bay', 'Sparrow Hill Stud', '14.2 hh', 'Star', '05/12/1982', 'Unknown', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzVelvet Sparrow', 'Unknown', 'Velvet Sparrow', 'AR-0103674', 'Dam', 'Arabian', 'Bay', 'Sparrow Hill Stud', '14.2 hh', 'Star', '05/12/1982', 'Unknown', 'Unknown', 'Unknown', 'Y');

-- Promise of Dawn (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Promise of Dawn', 'Dawnridge Khan', 'Velvet Sparrow', 'AR-0152930', 'Dam', 'Arabian', 'Bay', 'Sparrow Hill Stud', '14.3 hh', 'Star and snip', '04/04/1989', 'Dawn', 'Reserve Champion Mare 1994', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzPromise of Dawn', 'Unknown', 'Promise of Dawn', 'AR-0152930', 'Dam', 'Arabian', 'Bay', 'Sparrow Hill Stud', '14.3 hh', 'Star and snip', '04/04/1989', 'Dawn', 'Reserve Champion Mare 1994', 'Unknown', 'Y');

-- Lady's Promise (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Lady''s Promise', 'Tamarind Prince', 'Promise of Dawn', 'AR-0176512', 'Dam', 'Arabian', 'Bay', 'Halvard & Ines Strom', '14.3 hh', 'Star, right hind sock', '03/28/1995', 'Lady', 'Reserve Champion Mare 2000' || char(13) || char(10) || 'Champion Mare 2001' || char(13) || char(10) || 'Producer of Merit 2006', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzLady''s Promise', 'Unknown', 'Lady''s Promise', 'AR-0176512', 'Dam', 'Arabian', 'Bay', 'Halvard & Ines Strom', '14.3 hh', 'Star, right hind sock', '03/28/1995', 'Lady', 'Reserve Champion Mare 2000' || char(13) || char(10) || 'Champion Mare 2001' || char(13) || char(10) || 'Producer of Merit 2006', 'Unknown', 'Y');

-- ----------------------------------------------------------------------------------------------
-- A Quarter Horse family, with one Thoroughbred mare. Dusk Runner is a gelding.
-- ----------------------------------------------------------------------------------------------

-- Tumbleweed Jack (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Tumbleweed Jack', 'Unknown', 'Unknown', 'QH-2204518', 'Sire', 'Quarter Horse', 'Sorrel', 'Fenwick Ranch', '15.0 hh', 'Stripe, left hind sock', '05/21/1988', 'Jack', 'Open Reining Champion 1993', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzTumbleweed Jack', 'Tumbleweed Jack', 'Unknown', 'QH-2204518', 'Sire', 'Quarter Horse', 'Sorrel', 'Fenwick Ranch', '15.0 hh', 'Stripe, left hind sock', '05/21/1988', 'Jack', 'Open Reining Champion 1993', 'Unknown', 'Y');

-- Sundown Sally (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Sundown Sally', 'Tumbleweed Jack', 'Unknown', 'QH-3120977', 'Dam', 'Quarter Horse', 'Bay', 'Fenwick Ranch', '14.3 hh', 'Star', '04/18/1996', 'Sally', 'Unknown', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzSundown Sally', 'Unknown', 'Sundown Sally', 'QH-3120977', 'Dam', 'Quarter Horse', 'Bay', 'Fenwick Ranch', '14.3 hh', 'Star', '04/18/1996', 'Sally', 'Unknown', 'Unknown', 'Y');

-- Thornbury Lady (mare)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Thornbury Lady', 'Unknown', 'Unknown', 'TB-K0448213', 'Dam', 'Thoroughbred', 'Dark bay', 'Rowena Thornbury', '16.1 hh', 'None', '03/03/1989', 'Unknown', 'Winner of four races 1992', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzThornbury Lady', 'Unknown', 'Thornbury Lady', 'TB-K0448213', 'Dam', 'Thoroughbred', 'Dark bay', 'Rowena Thornbury', '16.1 hh', 'None', '03/03/1989', 'Unknown', 'Winner of four races 1992', 'Unknown', 'Y');

-- Whiskey Creek Bar (stallion)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Whiskey Creek Bar', 'Unknown', 'Thornbury Lady', 'QH-3054361', 'Sire', 'Quarter Horse', 'Buckskin', 'Fenwick Ranch', '15.2 hh', 'Blaze, black points', '06/06/1995', 'Whiskey', 'Champion Working Cow Horse 1999', 'Unknown', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzWhiskey Creek Bar', 'Whiskey Creek Bar', 'Unknown', 'QH-3054361', 'Sire', 'Quarter Horse', 'Buckskin', 'Fenwick Ranch', '15.2 hh', 'Blaze, black points', '06/06/1995', 'Whiskey', 'Champion Working Cow Horse 1999', 'Unknown', 'Y');

-- Dusk Runner (gelding)
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('Dusk Runner', 'Whiskey Creek Bar', 'Sundown Sally', 'QH-3699842', 'Sire', 'Quarter Horse', 'Buckskin', 'Ottilie Marsh', '15.1 hh', 'Star, dorsal stripe', '05/09/2003', 'Dusty', 'Novice Reining Champion 2008' || char(13) || char(10) || 'High Point Gelding 2009' || char(13) || char(10) || 'Trail Class Champion 2010', :program_folder || '/pictures/dusk_runner.jpg', 'Y');
INSERT INTO Pedigree (prodogy, sire, dam, reg, Sex, breed, Color, Owner, Height, markings, birthdate, nickname, awards, Picture, Original)
    VALUES ('zzzzzDusk Runner', 'Dusk Runner', 'Unknown', 'QH-3699842', 'Sire', 'Quarter Horse', 'Buckskin', 'Ottilie Marsh', '15.1 hh', 'Star, dorsal stripe', '05/09/2003', 'Dusty', 'Novice Reining Champion 2008' || char(13) || char(10) || 'High Point Gelding 2009' || char(13) || char(10) || 'Trail Class Champion 2010', :program_folder || '/pictures/dusk_runner.jpg', 'Y');
