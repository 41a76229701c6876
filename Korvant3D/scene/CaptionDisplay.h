// The captions of an object node: at position 0 its name; at 1 its label below the name and at
// 2 the same label in the name's place, the two label captions present together or not at all.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>

class KvCaption;
class QString;
class KvCaptionGroup;
class KvObject;
struct CaptionSettings;

inline constexpr int nameCaptionPosition = 0;
inline constexpr int labelBelowNamePosition = 1;
inline constexpr int labelInNamePlacePosition = 2;
// How far the label below the name stands below it.
inline constexpr double labelBelowNameOffset = -0.7;
// The frame colours (0x00BBGGRR) of the name and of the label captions.
inline constexpr std::int32_t nameCaptionColour = 0x666666;
inline constexpr std::int32_t labelCaptionColour = 0x505C00;

// The caption at the position; null when the child there is no caption.
KORVANT_3D_API KvCaption* captionAt(const KvCaptionGroup& group, int position);
KORVANT_3D_API bool hasLabelCaptions(const KvCaptionGroup& group);
// Appends the label caption below the name (moved down) and the one in the name's place, shown
// as the open views show labels.
KORVANT_3D_API void addLabelCaptions(KvCaptionGroup& group);
// Removes the one in the name's place, then the one below the name.
KORVANT_3D_API void removeLabelCaptions(KvCaptionGroup& group);
// The caption's only child becomes a caption board of the text, in the desktop's window text
// colour on its window colour (the main program's high-contrast colours while a high-contrast
// scheme is on), framed in the colour, on the caption's own texture.
KORVANT_3D_API void setCaptionText(KvCaption& caption, const QString& text, std::int32_t colour);
// The label captions, made when missing, show the text: the one below the name in the label
// colour, the one in the name's place sharing its geometry.
KORVANT_3D_API void setLabelCaptionText(KvCaptionGroup& group, const QString& text);
// With a text the node's caption group shows it as label; without one the label captions go.
// Nothing for a node without caption group.
KORVANT_3D_API void setLabelText(KvObject& node, const char16_t* text);
// The target's caption at the position takes the source caption's text geometry (shared) as its
// only child; nothing when either caption is missing.
KORVANT_3D_API void copyCaption(KvCaptionGroup& target, int position, const KvCaptionGroup& source);
// The target node's labels become those of the source node: made and copied when the source
// has labels, removed when it has none.
KORVANT_3D_API void copyLabelsFrom(KvObject& target, const KvObject& source);
// In the view of the bit: the name shows when names are shown; a shown label stands below the
// name when names are shown too, else in the name's place.
KORVANT_3D_API void applyCaptionVisibilityInView(KvCaptionGroup& group, std::uint32_t viewBit,
                                                 bool namesShown, bool labelsShown);
// The same in every open view, as the view shows names and labels.
KORVANT_3D_API void updateCaptionVisibility(KvCaptionGroup& group);

// The node's captions as the settings place them: without them enabled the caption group goes;
// else it is made when missing and scaled, turned and moved to the settings' position under
// its object's world scale. The transform is set only when it changes.
KORVANT_3D_API void updateCaptionGroup(KvObject& node, const CaptionSettings& settings);
