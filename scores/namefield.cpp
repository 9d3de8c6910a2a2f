// The name field PlayerName: a one-line text field that the name prompt shows below "Enter your
// name:", drawn into the back buffer like the rest of the screen. Its text is UTF-8; each prompt
// offers the name entered last.
#include "scores/scores.h"

#include "core/core.h"

#include <algorithm>
#include <string>

const FontFace FieldFace = FontVerdanaBold;
const int FieldPoints = 8; // about 11 pixels at 96 dpi: the window's bold system font
const int FieldBorder = 1;
const int FieldPadding = 3;
const uint32_t FieldBorderColour = 0x646464;
const uint32_t FieldBackColour = ColourWhite;
const uint32_t FieldTextColour = ColourBlack;
const uint32_t FieldSelectionColour = 0x0078D7;
const uint32_t FieldSelectedTextColour = ColourWhite;
const char UnusedCp1251Byte = '\x98';

struct NameFieldState {
    std::string Text;
    int Caret = 0;  // byte index, 0..Text.size(), at the start of a character
    int Anchor = 0; // the selection runs between Anchor and Caret
    bool Visible = false;
    bool Focused = false;
    int Left = 0;
    int Scroll = 0; // pixels of text hidden left of the text area
    // When the quiet time ends, and whether the field has been drawn ready since.
    uint64_t ReadyAt = 0;
    bool ReadyShown = false;
};
static NameFieldState field;

// The quiet time is the text input's: it holds back the keyboard's events too.
bool NameFieldTakesKeys() {
    return field.Focused && !TextInputQuiet(Now);
}

static bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where the character before or after a byte index starts.
static int CharacterBefore(int index) {
    do
        index--;
    while (index > 0 && IsContinuationByte(field.Text[static_cast<size_t>(index)]));
    return index;
}

static int CharacterAfter(int index) {
    int length = static_cast<int>(field.Text.size());
    do
        index++;
    while (index < length && IsContinuationByte(field.Text[static_cast<size_t>(index)]));
    return index;
}

static int Characters(int from, int to) {
    int count = 0;
    for (int i = from; i < to; i++)
        count += IsContinuationByte(field.Text[static_cast<size_t>(i)]) ? 0 : 1;
    return count;
}

static Rect FieldBox() {
    return {field.Left, NameFieldTop, field.Left + NameFieldWidth, NameFieldTop + NameFieldHeight};
}

static int TextAreaWidth() {
    return NameFieldWidth - 2 * (FieldBorder + FieldPadding);
}

static int WidthUpTo(int index) {
    return TextWidth(FieldFace, FieldPoints, field.Text.data(), index);
}

// Scrolls so that the caret stays inside the text area.
static void KeepCaretVisible() {
    int caretX = WidthUpTo(field.Caret);
    int room = TextAreaWidth() - 1; // the caret is one pixel wide
    if (caretX - field.Scroll > room)
        field.Scroll = caretX - room;
    if (caretX < field.Scroll)
        field.Scroll = caretX;
    int full = WidthUpTo(static_cast<int>(field.Text.size()));
    if (full - field.Scroll < room) // no empty room right of the text while some is hidden left
        field.Scroll = std::max(0, full - room);
}

// A grey border, a white box, the text with its selection, and the caret once the field takes
// keys: no caret, no typing.
static void DrawNameField() {
    Rect box = FieldBox();
    FillRect(BackBuffer, box, FieldBorderColour);
    Rect inner = {box.Left + FieldBorder, box.Top + FieldBorder, box.Right - FieldBorder,
                  box.Bottom - FieldBorder};
    FillRect(BackBuffer, inner, FieldBackColour);

    // The text area, inside the padding; text scrolled out of it is clipped.
    Rect area = {inner.Left + FieldPadding, inner.Top, inner.Left + FieldPadding + TextAreaWidth(),
                 inner.Bottom};
    int lineHeight = TextLineHeight(FieldFace, FieldPoints);
    int textX = area.Left - field.Scroll;
    int textY = box.Top + (NameFieldHeight - lineHeight) / 2;
    int from = std::min(field.Anchor, field.Caret), to = std::max(field.Anchor, field.Caret);
    int fromX = WidthUpTo(from), toX = WidthUpTo(to);
    if (to > from)
        FillRect(BackBuffer,
                 IntersectRects({textX + fromX, textY, textX + toX, textY + lineHeight}, area),
                 FieldSelectionColour);
    const char* text = field.Text.data();
    int length = static_cast<int>(field.Text.size());
    SetFont(BackBuffer, FieldFace, FieldPoints);
    SetTextColour(BackBuffer, FieldTextColour);
    WriteTextWithin(BackBuffer, textX, textY, text, from, area);
    SetTextColour(BackBuffer, FieldSelectedTextColour);
    WriteTextWithin(BackBuffer, textX + fromX, textY, text + from, to - from, area);
    SetTextColour(BackBuffer, FieldTextColour);
    WriteTextWithin(BackBuffer, textX + toX, textY, text + to, length - to, area);
    if (NameFieldTakesKeys()) {
        int caretX = textX + WidthUpTo(field.Caret);
        FillRect(BackBuffer, IntersectRects({caretX, textY, caretX + 1, textY + lineHeight}, area),
                 FieldTextColour);
    }
}

// An edit is drawn at once, and shows with the loop's present.
static void Edited() {
    KeepCaretVisible();
    if (!field.Visible)
        return;
    DrawNameField();
}

void ShowNameField(int left) {
    field.Text = OfferedName();
    field.Left = left;
    field.Visible = true;
    field.Focused = true;
    field.Anchor = 0;
    field.Caret = static_cast<int>(field.Text.size());
    field.ReadyAt = Now + NameFieldQuietMs;
    field.ReadyShown = false;
    StartTextInput(FieldBox(), NameFieldQuietMs, Now);
    KeepCaretVisible();
    DrawNameField();
}

uint64_t NameFieldReadyAt() {
    return field.Visible && !field.ReadyShown ? field.ReadyAt : 0;
}

void ShowNameFieldReady() {
    field.ReadyShown = true;
    if (field.Visible)
        DrawNameField();
}

void HideNameField() {
    if (!field.Visible && !field.Focused)
        return;
    field.Visible = false;
    field.Focused = false;
    field.Anchor = field.Caret;
    StopTextInput();
}

void ResetNameField() {
    HideNameField();
    field = NameFieldState{};
}

bool NameFieldVisible() {
    return field.Visible;
}

bool NameFieldFocused() {
    return field.Focused;
}

std::string NameFieldText() {
    return field.Text;
}

static bool HasSelection() {
    return field.Anchor != field.Caret;
}

static void DeleteSelection() {
    int from = std::min(field.Anchor, field.Caret), to = std::max(field.Anchor, field.Caret);
    field.Text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    field.Caret = field.Anchor = from;
}

void NameFieldKeyDown(int key) {
    if (TextInputQuiet(Now))
        return;
    int length = static_cast<int>(field.Text.size());
    switch (key) {
    case KeyBackspace:
        if (HasSelection()) {
            DeleteSelection();
        } else if (field.Caret > 0) {
            int from = CharacterBefore(field.Caret);
            field.Text.erase(static_cast<size_t>(from), static_cast<size_t>(field.Caret - from));
            field.Caret = from;
        }
        break;
    case KeyDelete:
        if (HasSelection())
            DeleteSelection();
        else if (field.Caret < length)
            field.Text.erase(static_cast<size_t>(field.Caret),
                             static_cast<size_t>(CharacterAfter(field.Caret) - field.Caret));
        break;
    case KeyLeft:
        if (field.Caret > 0)
            field.Caret = CharacterBefore(field.Caret);
        break;
    case KeyRight:
        if (field.Caret < length)
            field.Caret = CharacterAfter(field.Caret);
        break;
    case KeyHome:
        field.Caret = 0;
        break;
    case KeyEnd:
        field.Caret = length;
        break;
    default:
        return;
    }
    field.Anchor = field.Caret;
    Edited();
}

void NameFieldType(const char* utf8) {
    if (TextInputQuiet(Now) || utf8 == nullptr)
        return;
    // Spelt as the files hold it, one byte a character, so that the table keeps what was typed.
    std::string bytes = Utf8ToCp1251(utf8);
    // Control characters are keys, not text.
    bytes.erase(std::remove_if(bytes.begin(), bytes.end(),
                               [](char c) {
                                   unsigned char b = static_cast<unsigned char>(c);
                                   return b < 0x20 || b == 0x7F;
                               }),
                bytes.end());
    // 0x98 is no character of the set: it comes from U+0098, which the set cannot hold.
    std::replace(bytes.begin(), bytes.end(), UnusedCp1251Byte, '?');
    // The field holds no more than a record does, so that the name offered next time is the one
    // in the table; the selection that typing replaces counts as room.
    int from = std::min(field.Anchor, field.Caret), to = std::max(field.Anchor, field.Caret);
    int kept = Characters(0, static_cast<int>(field.Text.size())) - Characters(from, to);
    int room = NameBytes - kept;
    bytes.resize(std::min(bytes.size(), static_cast<size_t>(std::max(0, room))));
    if (bytes.empty())
        return;
    std::string typed = Cp1251ToUtf8(bytes);
    if (HasSelection())
        DeleteSelection();
    field.Text.insert(static_cast<size_t>(field.Caret), typed);
    field.Caret += static_cast<int>(typed.size());
    field.Anchor = field.Caret;
    Edited();
}
