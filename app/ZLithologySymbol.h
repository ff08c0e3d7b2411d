#pragma once

#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

// The lithology symbols of the cross sections: one picture holding every
// material's symbol, and the definitions that place each material code's
// symbol in it. Loaded once from the program's data folder,
// "lithology/material_symbols_100c.png" and
// "lithology/material_definition_100.txt"; missing files leave the picture
// or the tables empty.
//
// Definitions: one material per line, "code;x;y;width;height;description",
// the description optional. Lines starting with "#" or a double quote and
// blank lines are comments.
class ZLithologySymbol
{
public:
    ZLithologySymbol();
    virtual ~ZLithologySymbol();

    // The symbol picture of a material code (any case): a copy of its
    // rectangle of the picture, or a white 100 x 100 picture for a code
    // without a symbol.
    QImage symbol(const QString& code) const;
    QStringList codes() const { return m_MaterialNames; }
    QStringList descriptions() const { return m_MaterialDescriptions; }

    QImage m_Image;                         // the symbol picture
    QMap<QString, QRect> m_SymbolRects;     // upper-case code -> its rectangle in the picture
    QStringList m_MaterialNames;            // listed codes in file order: upper case, no "-", no repeats
    QStringList m_MaterialDescriptions;     // description of each listed code

private:
    void loadDefinitions(const QString& fileName);
};
