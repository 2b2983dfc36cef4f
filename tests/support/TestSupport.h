#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary program folder for one test: BLOODLINERY_HOME points at it while it lives.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
    QString databasePath() const { return file(QStringLiteral("Bloodlinery.mdb")); }

    // Copies the database file that comes with the program into the folder.
    void useShippedDatabase() const;
    // Makes Bloodlinery.mdb (or another name) from the schema and the given fixture scripts (names
    // under tests/fixtures, or "" for the schema alone), with the password given.
    void makeDatabase(const QStringList& fixtures, const QString& name = QStringLiteral("Bloodlinery.mdb"),
                      const QString& password = QStringLiteral("tulip7152")) const;

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
};

// While it lives, the folder cannot be written to, for root as well: the process's file access then
// goes by the rights of an ordinary user, without root's power to override them. The files in it stay
// writable.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QByteArray path_;
};

// Makes the folder's Bloodlinery.mdb from the given fixtures on the schema of this build, or on that of
// an earlier build (its name index on the name itself, no index on namekey()).
void makeDatabaseOfBuild(const ProgramFolder& folder, bool earlierBuild, const QStringList& fixtures);
// Makes a database file from SQL scripts with makedb; fails the test on error.
void makeDatabaseFile(const QString& path, const QStringList& scripts, const QString& password);
// Runs SQL straight on a file, bypassing the program's engine (to arrange or inspect a case).
void runSql(const QString& path, const QString& sql);
QStringList querySql(const QString& path, const QString& sql); // one line per row, columns joined by '|'
// Every row of the folder's register, whole, in the order stored.
QStringList registerRows(const ProgramFolder& folder);
// A trigger that makes every statement of the kind `when` names ("UPDATE ON Pedigree", …) fail with
// "injected fault".
void injectFault(const ProgramFolder& folder, const QString& when);

QString fixture(const QString& name);
QString schemaScript();
// The file made from data/ beside the register, not the register itself, which may hold a user's horses.
QString shippedDatabase();
