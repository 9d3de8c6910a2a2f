// The name field PlayerName: a one-line text field owned by the platform. Its text is
// Windows-1251 bytes, kept from one prompt to the next; it is drawn over a copy of the back
// buffer as the window presents it, never into the back buffer.
#include "platform/internal.h"

#include <algorithm>
#include <vector>

const FontFace FieldFace = FontVerdanaBold;
const int FieldPoints = 8; // about 11 pixels at 96 dpi: the window's bold system font
const int FieldBorder = 1;
const int FieldPadding = 3;
const uint32_t FieldBorderColour = 0x646464;
const uint32_t FieldBackColour = ColourWhite;
const uint32_t FieldTextColour = ColourBlack;
const uint32_t FieldSelectionColour = 0x0078D7;
const uint32_t FieldSelectedTextColour = ColourWhite;

static std::string text;
static int caret;  // byte index, 0..text.size()
static int anchor; // the selection runs between anchor and caret
static bool visible;
static bool focused;
static int fieldLeft = 67;
static int scroll;       // pixels of text hidden left of the text area
static uint64_t shownAt; // the clock's ms when the field last appeared

// Keys, by scancode, that went down before the field appeared or in its quiet time: their
// auto-repeat and their release are not the field's. A key counts again once it is released.
static bool keyFromBefore[SDL_NUM_SCANCODES];
static bool refuseText; // the text the last refused key press brings with it

static bool InQuietTime() {
    return focused && TickCount() - shownAt < static_cast<uint64_t>(NameFieldQuietMs);
}

bool NameFieldTakesKeys() {
    return focused && !InQuietTime();
}

// Sorts the keyboard's events as they are queued, before the window sees them: only there is it
// known whether a key press is the auto-repeat of a key held down, and which text it brings.
// While the field has the focus, the presses, texts and releases of keys from before it
// appeared are dropped.
static int FilterFieldKeys(void*, SDL_Event* event) {
    if (!focused)
        return 1;
    switch (event->type) {
    case SDL_KEYDOWN: {
        SDL_Scancode key = event->key.keysym.scancode;
        if (!event->key.repeat)
            keyFromBefore[key] = InQuietTime();
        refuseText = keyFromBefore[key];
        return refuseText ? 0 : 1;
    }
    case SDL_TEXTINPUT:
        return refuseText || InQuietTime() ? 0 : 1;
    case SDL_KEYUP: {
        SDL_Scancode key = event->key.keysym.scancode;
        bool fromBefore = keyFromBefore[key];
        keyFromBefore[key] = false;
        refuseText = false;
        return fromBefore ? 0 : 1;
    }
    }
    return 1;
}

// Setting a filter empties SDL's queue, so what waits in it is taken out first and put back.
static void InstallKeyFilter() {
    SDL_EventFilter filter = nullptr;
    void* data = nullptr;
    if (SDL_GetEventFilter(&filter, &data) && filter == FilterFieldKeys)
        return;
    std::vector<SDL_Event> waiting;
    SDL_Event chunk[64];
    int count;
    while ((count = SDL_PeepEvents(chunk, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
        waiting.insert(waiting.end(), chunk, chunk + count);
    SDL_SetEventFilter(FilterFieldKeys, nullptr);
    if (!waiting.empty())
        SDL_PeepEvents(waiting.data(), static_cast<int>(waiting.size()), SDL_ADDEVENT,
                       SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The keys down as the field appears are keys from before it.
static void MarkKeysHeldNow() {
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    for (int key = 0; key < SDL_NUM_SCANCODES; key++)
        keyFromBefore[key] = key < count && down[key] != 0;
    refuseText = false;
}

static int TextAreaWidth() {
    return NameFieldWidth - 2 * (FieldBorder + FieldPadding);
}

static int WidthUpTo(int index) {
    return TextWidth(FieldFace, FieldPoints, text.data(), index);
}

// Scrolls so that the caret stays inside the text area.
static void KeepCaretVisible() {
    int caretX = WidthUpTo(caret);
    int room = TextAreaWidth() - 1; // the caret is one pixel wide
    if (caretX - scroll > room)
        scroll = caretX - room;
    if (caretX < scroll)
        scroll = caretX;
    int full = WidthUpTo(static_cast<int>(text.size()));
    if (full - scroll < room) // no empty room right of the text while some is hidden left
        scroll = std::max(0, full - room);
}

static void Changed() {
    KeepCaretVisible();
    NameFieldChanged();
}

static bool HasSelection() {
    return anchor != caret;
}

static void DeleteSelection() {
    int from = std::min(anchor, caret), to = std::max(anchor, caret);
    text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    caret = anchor = from;
}

void ShowNameField(int left) {
    fieldLeft = left;
    visible = true;
    focused = true;
    anchor = 0;
    caret = static_cast<int>(text.size());
    shownAt = TickCount();
    if (VideoReady()) {
        InstallKeyFilter();
        MarkKeysHeldNow();
        // Where the field shows on the window, for an input method's list of candidates.
        Rect place = PictureRectOnWindow(CurrentPictureLayout(), NameFieldBox());
        SDL_Rect box = {place.Left, place.Top, place.Right - place.Left, place.Bottom - place.Top};
        SDL_SetTextInputRect(&box);
        SDL_StartTextInput();
    }
    Changed();
}

void HideNameField() {
    if (!visible && !focused)
        return;
    visible = false;
    focused = false;
    anchor = caret;
    if (VideoReady())
        SDL_StopTextInput();
    NameFieldChanged();
}

void ResetNameField() {
    HideNameField();
    text.clear();
    caret = anchor = scroll = 0;
}

bool NameFieldVisible() {
    return visible;
}
bool NameFieldFocused() {
    return focused;
}
std::string NameFieldText() {
    return text;
}

Rect NameFieldBox() {
    return {fieldLeft, NameFieldTop, fieldLeft + NameFieldWidth, NameFieldTop + NameFieldHeight};
}

void NameFieldKeyDown(int key) {
    if (InQuietTime())
        return;
    int length = static_cast<int>(text.size());
    switch (key) {
    case KeyBackspace:
        if (HasSelection())
            DeleteSelection();
        else if (caret > 0)
            text.erase(static_cast<size_t>(--caret), 1);
        break;
    case KeyDelete:
        if (HasSelection())
            DeleteSelection();
        else if (caret < length)
            text.erase(static_cast<size_t>(caret), 1);
        break;
    case KeyLeft:
        caret = std::max(0, caret - 1);
        break;
    case KeyRight:
        caret = std::min(length, caret + 1);
        break;
    case KeyHome:
        caret = 0;
        break;
    case KeyEnd:
        caret = length;
        break;
    default:
        return;
    }
    anchor = caret;
    Changed();
}

void NameFieldType(const char* utf8) {
    if (InQuietTime())
        return;
    std::string typed = Utf8ToCp1251(utf8);
    // Control characters are keys, not text.
    typed.erase(std::remove_if(typed.begin(), typed.end(),
                               [](char c) {
                                   unsigned char b = static_cast<unsigned char>(c);
                                   return b < 0x20 || b == 0x7F;
                               }),
                typed.end());
    if (typed.empty())
        return;
    if (HasSelection())
        DeleteSelection();
    text.insert(static_cast<size_t>(caret), typed);
    caret += static_cast<int>(typed.size());
    anchor = caret;
    Changed();
}

static void Fill(Surface* target, int left, int top, int right, int bottom, uint32_t rgb) {
    SDL_Rect r = {left, top, right - left, bottom - top};
    uint32_t pixel = SDL_MapRGB(target->pixels->format, static_cast<Uint8>(rgb >> 16),
                                static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    SDL_FillRect(target->pixels, &r, pixel);
    MarkDirty(target, left, top, right, bottom);
}

void DrawNameField(Surface* target) {
    if (target == nullptr || !visible || !ExpandPicture(target))
        return;
    Rect box = NameFieldBox();
    SDL_Rect clip = {box.Left, box.Top, NameFieldWidth, NameFieldHeight};
    SDL_SetClipRect(target->pixels, &clip);

    Fill(target, box.Left, box.Top, box.Right, box.Bottom, FieldBorderColour);
    int innerLeft = box.Left + FieldBorder, innerRight = box.Right - FieldBorder;
    int innerTop = box.Top + FieldBorder, innerBottom = box.Bottom - FieldBorder;
    Fill(target, innerLeft, innerTop, innerRight, innerBottom, FieldBackColour);

    // The text area, inside the padding; text scrolled out of it is clipped.
    SDL_Rect area = {innerLeft + FieldPadding, innerTop, TextAreaWidth(), innerBottom - innerTop};
    SDL_SetClipRect(target->pixels, &area);
    int lineHeight = TextLineHeight(FieldFace, FieldPoints);
    int textX = area.x - scroll;
    int textY = box.Top + (NameFieldHeight - lineHeight) / 2;
    int from = std::min(anchor, caret), to = std::max(anchor, caret);
    int fromX = WidthUpTo(from), toX = WidthUpTo(to);
    if (to > from)
        Fill(target, textX + fromX, textY, textX + toX, textY + lineHeight, FieldSelectionColour);
    WriteTextStyled(target, textX, textY, text.data(), from, FieldFace, FieldPoints,
                    FieldTextColour);
    WriteTextStyled(target, textX + fromX, textY, text.data() + from, to - from, FieldFace,
                    FieldPoints, FieldSelectedTextColour);
    WriteTextStyled(target, textX + toX, textY, text.data() + to,
                    static_cast<int>(text.size()) - to, FieldFace, FieldPoints, FieldTextColour);
    if (focused) {
        int caretX = textX + WidthUpTo(caret);
        Fill(target, caretX, textY, caretX + 1, textY + lineHeight, FieldTextColour);
    }
    SDL_SetClipRect(target->pixels, nullptr);
}
