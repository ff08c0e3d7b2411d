#pragma once

#include "app/ZPoint3D.h"
#include "app/ZPoint4D.h"

#include <QList>
#include <QString>
#include <QStringList>

class BitmapFont;
class vtkPropCollection;
class vtkTexture;

// On-map labels and icons drawn as textured quads in world coordinates. Each
// call builds one unpickable actor, however many quads it holds, and adds it
// to the visual's prop collection; adding the collection to a renderer is
// left to the visual. Colours are three doubles 0..1, opacity 0..1.
//
// A label is one quad per character, cut from the page texture of the bitmap
// font. Its anchor is the top-left corner of the text line: the text runs
// toward +x and hangs below the anchor toward -y. scale is the world length
// of one font pixel. Labels that are blank are skipped.

// Label i at anchor i, all in one actor (empty geometry when every label is
// blank); nothing when props or font is null, or when the lists are empty or
// differ in length.
void addTextLabels(vtkPropCollection* props, QStringList labels, QList<ZPoint3D> anchors, double scale,
                   BitmapFont* font, vtkTexture* texture, double color[3], double opacity);

// As addTextLabels, each label turned counter-clockwise about the vertical
// axis through its anchor by the anchor's angle in degrees.
void addRotatedTextLabels(vtkPropCollection* props, QStringList labels, QList<ZPoint4D> anchors, double scale,
                          BitmapFont* font, vtkTexture* texture, double color[3], double opacity);

// One label in its own actor; nothing when props or font is null, the text
// is blank or the font places no character of it.
void addTextLabel(vtkPropCollection* props, QString text, double point[3], double scale, BitmapFont* font,
                  vtkTexture* texture, double color[3], double opacity);

// One square of half size halfSize centred on center, at its height;
// nothing when props is null or the half size is not above 0.
void addIcon(vtkPropCollection* props, double center[3], double halfSize, vtkTexture* texture,
             double color[3], double opacity);

// One square per centre, all in one actor; nothing when props is null or
// the list is empty.
void addIcons(vtkPropCollection* props, QList<ZPoint3D> centers, double halfSize, vtkTexture* texture,
              double color[3], double opacity);
