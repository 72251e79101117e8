/*
 * Builds a Form from the parser's events around a stack of the objects and arrays still open.
 * key() admits a member name and keeps it on the innermost entry; the value event that follows is
 * checked against that name's rule and is either stored or opens a new entry. Property values
 * collect in a list that becomes the control's bag when the control closes. A picture object is
 * decoded apart from the parse: its close queues the work and leaves an Empty property, which the
 * end of the control fills in. Structural faults go through fail(), whose false result stops the
 * parse, while an unreadable picture only adds a warning.
 */
#include "persist/FormSax.h"

#include "persist/Base64.h"
#include "stacklet/platform/Ascii.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Picture.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <exception>
#include <limits>

namespace stacklet {

namespace {

// formatForm in FormWriter.cpp writes this name and the version as literals of its own, so a
// change to either must be made in both places or the written forms will be refused here.
constexpr std::string_view FormatName = "stacklet-form";
constexpr int32_t FormatVersion = 1;
constexpr size_t LongestQuotedName = 60;
// Picture entries go to the helper threads in batches of this many.
constexpr size_t HandOverBatch = 8;

using Level = FormSax::Level;
using Expect = FormSax::Expect;
using Scalar = FormSax::Scalar;

// One member and the kind of value it must hold. Names in the table must be in lower case, because
// end_object looks them up as they stand among the lower-cased keys of the object.
struct MemberRule {
    Level level;
    std::string_view name;
    Expect expect;
};

// Every member of the form, of a control and of a picture object; all are required.
constexpr std::array<MemberRule, 10> MemberRules{{
    {Level::Form, "format", Expect::String},
    {Level::Form, "version", Expect::Integer},
    {Level::Form, "controls", Expect::Array},
    {Level::Control, "name", Expect::String},
    {Level::Control, "class", Expect::String},
    {Level::Control, "width", Expect::Integer},
    {Level::Control, "height", Expect::Integer},
    {Level::Control, "properties", Expect::Object},
    {Level::Picture, "picture", Expect::String},
    {Level::Picture, "base64", Expect::String},
}};

// Returns null for a name the level does not define. The table has no rows for Controls and
// Properties, so those levels have to be dealt with before a rule is relied on. The pointer leads
// into the constant table and stays valid.
const MemberRule* ruleFor(Level level, std::string_view name)
{
    const auto rule = std::find_if(MemberRules.begin(), MemberRules.end(), [&](const MemberRule& r) {
        return r.level == level && sameName(r.name, name);
    });
    return rule == MemberRules.end() ? nullptr : &*rule;
}

std::string_view expectedKind(Expect expect)
{
    switch (expect) {
    case Expect::String:
        return "a string";
    case Expect::Integer:
        return "an integer";
    case Expect::Array:
        return "an array";
    case Expect::Object:
        return "an object";
    }
    return "";
}

// Integer and Number differ by how the value was written: a width of 100.0 arrives through
// number_float and is reported as "a number, not an integer".
std::string_view kindName(const Scalar& value)
{
    switch (value.kind) {
    case Scalar::Kind::Null:
        return "null";
    case Scalar::Kind::Boolean:
        return "a Boolean";
    case Scalar::Kind::Integer:
        return "an integer";
    case Scalar::Kind::Number:
        return "a number";
    case Scalar::Kind::String:
        return "a string";
    }
    return "";
}

// A name for a message, cut short (between UTF-8 sequences) when it is long.
std::string named(std::string_view name)
{
    if (name.size() <= LongestQuotedName)
        return "\"" + std::string(name) + "\"";
    // The byte at `cut` is the first one dropped, so it must begin a character. If a two-byte
    // character occupies bytes 59 and 60, byte 60 is a continuation byte, `cut` moves back to 59
    // and the whole character goes.
    size_t cut = LongestQuotedName;
    while (cut > 0 && (uint8_t(name[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + std::string(name.substr(0, cut)) + "...\"";
}

// With `integer` set, fixed notation without decimals spells out large values in digits instead of
// an exponent. Those values come from 64-bit integers, so 20 digits and a sign are the most the
// buffer has to hold.
std::string numberText(double value, bool integer)
{
    std::array<char, 64> buffer{};
    const auto written = integer ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                                 std::chars_format::fixed, 0)
                                 : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

// nlohmann's message without its "[json.exception.NAME] parse error at line
// L, column C: " prefix, since the place is given in our own form. It quotes
// the token read, which may be as long as the text and hold any bytes: the
// message is cut short and keeps printable ASCII only.
std::string syntaxMessage(const nlohmann::json::exception& failure)
{
    constexpr size_t LongestMessage = 160;
    std::string_view what = failure.what();
    if (const size_t tag = what.find("] "); tag != std::string_view::npos)
        what.remove_prefix(tag + 2);
    if (what.starts_with("parse error")) {
        // The colon is looked for only after "column ", so that the cut falls at the end of the
        // place. Without that word both searches give npos and the text is left whole.
        const size_t column = what.find("column ");
        const size_t colon = column == std::string_view::npos ? column : what.find(": ", column);
        if (colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
    }
    std::string message(what.substr(0, LongestMessage));
    for (char& c : message) {
        // Bytes from 0x80 up are caught whether char is signed (they are below ' ') or unsigned
        // (they are above '~').
        if (c < ' ' || c > '~')
            c = '?';
    }
    return what.size() > LongestMessage ? message + "..." : message;
}

// The picture a picture object describes; the error names the entry.
Result<Picture> pictureEntry(std::string_view key, std::string_view formatText, std::string_view base64Text)
{
    // This may run on a helper thread, so it works from its arguments alone and uses none of the
    // handler's state.
    const std::string name = named(key);
    const PictureFormat format = formatFromName(formatText);
    if (format == PictureFormat::None)
        return Error{name + ": unknown picture format " + named(formatText)};
    Result<std::vector<uint8_t>> bytes = base64::decode(base64Text);
    if (!bytes)
        return Error{name + ": " + bytes.error()};
    Result<Picture> picture = loadPictureFromBytes(bytes.value(), name);
    if (!picture)
        return picture;
    // The stated format has to agree with what the bytes proved to be; a mismatch makes the entry
    // an error even though the picture itself loaded.
    const PictureFormat decoded = picture.value().object()->format();
    if (decoded != format)
        return Error{name + ": the bytes are " + std::string(formatName(decoded)) + ", not " + std::string(formatText)};
    return picture;
}

} // namespace

// Both views are kept, not copied, so the text and the origin must outlive the handler.
FormSax::FormSax(std::string_view text, std::string_view origin)
    : m_text(text), m_origin(origin), m_reached(text.data())
{
}

// A fault takes precedence over whatever was built before it, so a half-read form is never handed
// out. The form is moved out, hence the call on an rvalue only.
Result<Form> FormSax::result() &&
{
    if (m_fault)
        return *m_fault;
    return std::move(m_form);
}

// Keeps the first fault only; parseForm compares its offset with that of a NUL byte to decide
// which of the two to report. The result is false in every case, so an event can return the call
// directly.
bool FormSax::fail(size_t offset, std::string message)
{
    if (!m_fault) {
        m_fault = Error{placeOf(m_origin, m_text, offset) + ": " + message};
        m_faultOffset = offset;
    }
    return false;
}

// For a picture object this reads the entry below the top of the stack, so it must be called while
// that object is still open.
std::string FormSax::placeName(Level level) const
{
    if (level == Level::Form)
        return "the form";
    if (level == Level::Control)
        return controlName();
    // A picture object: the property it is the value of is the key of the enclosing object.
    return "the picture object of " + named(m_open[m_open.size() - 2].key);
}

// A control joins the form only when it closes, so the one being read is numbered one past those
// finished: with two stored, it is "control 3".
std::string FormSax::controlName() const
{
    return "control " + std::to_string(m_form.controls.size() + 1);
}

// --- scalars ---------------------------------------------------------------

bool FormSax::null()
{
    return scalar({Scalar::Kind::Null, tokenStart(m_text, reached(), JsonToken::Literal, 4)});
}

bool FormSax::boolean(bool value)
{
    // The last argument is the literal's length, 4 for true and 5 for false.
    Scalar s{Scalar::Kind::Boolean, tokenStart(m_text, reached(), JsonToken::Literal, value ? 4 : 5)};
    s.boolean = value;
    return scalar(s);
}

bool FormSax::number_integer(int64_t value)
{
    Scalar s{Scalar::Kind::Integer, tokenStart(m_text, reached(), JsonToken::Number)};
    // Outside this range long32 stays unset, which property() takes as the sign to store a Double
    // and controlMember as out of range.
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        s.long32 = int32_t(value);
    s.number = double(value);
    return scalar(s);
}

// The parser sends integers without a minus sign here, so only the upper limit needs a check:
// 2147483647 sets long32, 2147483648 does not.
bool FormSax::number_unsigned(uint64_t value)
{
    Scalar s{Scalar::Kind::Integer, tokenStart(m_text, reached(), JsonToken::Number)};
    if (value <= uint64_t(std::numeric_limits<int32_t>::max()))
        s.long32 = int32_t(value);
    s.number = double(value);
    return scalar(s);
}

bool FormSax::number_float(double value, const std::string& /*text*/)
{
    // long32 stays unset even for a whole value, so a property written as 5.0 becomes a Double,
    // not a Long.
    Scalar s{Scalar::Kind::Number, tokenStart(m_text, reached(), JsonToken::Number)};
    s.number = value;
    return scalar(s);
}

bool FormSax::string(std::string& value)
{
    Scalar s{Scalar::Kind::String, tokenStart(m_text, reached(), JsonToken::String)};
    // Points at the parser's own string, good for this event only; the functions that store the
    // text move it out.
    s.text = &value;
    return scalar(s);
}

// JSON text has no binary values; the parser's interface requires the function all the same.
bool FormSax::binary(nlohmann::json::binary_t& /*value*/)
{
    return fail(reached(), "a binary value has no place in a form");
}

// Sends a value where the innermost open entry wants it. At the top level or directly in the
// controls array it is a fault, among the properties every kind is accepted, and elsewhere the
// rule for the pending key decides.
bool FormSax::scalar(Scalar value)
{
    if (m_open.empty())
        return fail(value.offset, "not a stacklet form (the top level is " + std::string(kindName(value)) +
                                      ", not an object)");
    const Open& parent = m_open.back();
    switch (parent.level) {
    case Level::Controls:
        return fail(value.offset, controlName() + " is " + std::string(kindName(value)) + ", not an object");
    case Level::Properties:
        return property(value);
    case Level::Form:
    case Level::Control:
    case Level::Picture:
        break;
    }
    const MemberRule* rule = ruleFor(parent.level, parent.key);
    assert(rule && "key() lets only the format's members into these objects");
    // A rule that expects an array or an object matches no scalar, so "controls": 5 is refused
    // here.
    const bool matches = (rule->expect == Expect::String && value.kind == Scalar::Kind::String) ||
                         (rule->expect == Expect::Integer && value.kind == Scalar::Kind::Integer);
    if (!matches)
        return fail(value.offset, named(parent.key) + " is " + std::string(kindName(value)) + ", not " +
                                      std::string(expectedKind(rule->expect)));
    if (parent.level == Level::Form)
        return formMember(value);
    if (parent.level == Level::Control)
        return controlMember(value);
    return pictureMember(value);
}

bool FormSax::formMember(const Scalar& value)
{
    const std::string& key = m_open.back().key;
    if (sameName(key, "format")) {
        if (*value.text != FormatName)
            return fail(value.offset, "not a stacklet form (format is " + named(*value.text) + ")");
        return true;
    }
    // The version.
    if (value.long32 == FormatVersion)
        return true;
    // The version may be too large for long32, so the message and the comparison use the Double:
    // 3000000000 is reported as newer, 0 and -1 as unknown.
    const std::string version = numberText(value.number, true);
    if (value.number > FormatVersion)
        return fail(value.offset, "version " + version + " is newer than this program reads (" +
                                      std::to_string(FormatVersion) + ")");
    return fail(value.offset, "unknown version " + version);
}

bool FormSax::controlMember(const Scalar& value)
{
    const std::string& key = m_open.back().key;
    if (sameName(key, "name")) {
        // emplace leaves an existing entry alone and returns it, which supplies the number of the
        // control that had the name first. "Stack1" and "stack1" clash. The text is moved out only
        // afterwards, since the message quotes it.
        const auto [earlier, unique] = m_controlNames.emplace(asciiLower(*value.text), m_form.controls.size() + 1);
        if (!unique)
            return fail(value.offset, controlName() + " is named " + named(*value.text) + ", as control " +
                                          std::to_string(earlier->second) +
                                          " is (names are compared without regard to case)");
        m_control.name = std::move(*value.text);
    } else if (sameName(key, "class")) {
        m_control.className = std::move(*value.text);
    } else {
        // Only width and height get this far, as scalar() has refused any scalar given for
        // "properties". Both limits are themselves allowed.
        if (!value.long32 || *value.long32 < 0 || *value.long32 > MaxControlSide)
            return fail(value.offset, named(key) + " " + numberText(value.number, true) +
                                          " is out of range (0 to " + std::to_string(MaxControlSide) + ")");
        (sameName(key, "width") ? m_control.width : m_control.height) = *value.long32;
    }
    return true;
}

// The two members may come in either order, so they are only stored here; end_object starts the
// decoding once it has found both.
bool FormSax::pictureMember(const Scalar& value)
{
    (sameName(m_open.back().key, "picture") ? m_pictureFormat : m_pictureBytes) = std::move(*value.text);
    return true;
}

bool FormSax::property(const Scalar& value)
{
    switch (value.kind) {
    case Scalar::Kind::Null:
        return addProperty(Variant::nothing());
    case Scalar::Kind::Boolean:
        return addProperty(Variant(value.boolean));
    case Scalar::Kind::Integer:
        // An integer beyond 32 bits becomes a Double and is rounded past 2^53: 9007199254740993 is
        // kept as 9007199254740992.
        return addProperty(value.long32 ? Variant(*value.long32) : Variant(value.number));
    case Scalar::Kind::Number:
        return addProperty(Variant(value.number));
    case Scalar::Kind::String:
        return addProperty(Variant(std::move(*value.text)));
    }
    return true;
}

bool FormSax::addProperty(Variant value)
{
    // The properties object is the innermost open one, or holds the picture object being closed.
    const Open& properties = m_open.back();
    if (m_properties.size() >= MaxFormProperties)
        return fail(properties.keyOffset, controlName() + " has more than " + std::to_string(MaxFormProperties) +
                                              " properties");
    m_properties.emplace_back(properties.key, std::move(value));
    return true;
}

// --- objects and arrays ------------------------------------------------------

bool FormSax::start_object(size_t /*elements*/)
{
    const size_t offset = tokenStart(m_text, reached(), JsonToken::Open);
    if (m_open.empty()) {
        m_open.push_back({Level::Form, offset});
        return true;
    }
    switch (m_open.back().level) {
    case Level::Controls:
        // The previous control's record was moved into the form, and its budget must not carry
        // over, so everything kept per control starts afresh before the first member arrives.
        m_control = {};
        m_pictureBudget = PictureBudget();
        m_pendingPictures.clear();
        m_unhanded.clear();
        m_properties.clear();
        m_open.push_back({Level::Control, offset});
        return true;
    case Level::Properties:
        // The previous picture object's close moved both strings away, which leaves their contents
        // unspecified until they are cleared.
        m_pictureFormat.clear();
        m_pictureBytes.clear();
        m_open.push_back({Level::Picture, offset});
        return true;
    case Level::Form:
    case Level::Control:
    case Level::Picture:
        break;
    }
    return nested(Expect::Object, offset, "an object");
}

bool FormSax::start_array(size_t /*elements*/)
{
    const size_t offset = tokenStart(m_text, reached(), JsonToken::Open);
    if (m_open.empty())
        return fail(offset, "not a stacklet form (the top level is an array, not an object)");
    switch (m_open.back().level) {
    case Level::Controls:
        return fail(offset, controlName() + " is an array, not an object");
    case Level::Properties:
        return fail(offset, "property " + named(m_open.back().key) +
                                " is an array; the only value nested in the properties is a picture object");
    case Level::Form:
    case Level::Control:
    case Level::Picture:
        break;
    }
    return nested(Expect::Array, offset, "an array");
}

// Opens the array or object that a fixed member holds. Picture members expect strings, so nothing
// can be opened inside a picture object.
bool FormSax::nested(Expect kind, size_t offset, std::string_view kindText)
{
    // Refers into m_open, so it must not be used after the push_back below, which may move the
    // entries.
    const Open& parent = m_open.back();
    const MemberRule* rule = ruleFor(parent.level, parent.key);
    assert(rule && "key() lets only the format's members into these objects");
    if (rule->expect != kind)
        return fail(offset, named(parent.key) + " is " + std::string(kindText) + ", not " +
                                std::string(expectedKind(rule->expect)));
    // The format has one array member ("controls") and one object member ("properties").
    m_open.push_back({kind == Expect::Array ? Level::Controls : Level::Properties, offset});
    return true;
}

bool FormSax::key(std::string& name)
{
    const size_t offset = tokenStart(m_text, reached(), JsonToken::String);
    Open& object = m_open.back();
    // Keys are compared in lower case, so "Width" after "width" is a duplicate. This also covers
    // property names, and end_object relies on it when it builds the bag with ofDistinctKeys.
    if (!object.keys.insert(asciiLower(name)).second)
        return fail(offset, "duplicate key " + named(name));
    if (object.level != Level::Properties && !ruleFor(object.level, name)) {
        // Until "format" has been met the text could be any JSON, so an unknown member is reported
        // as a sign of that; after it, the message names the member and where it sits.
        if (object.level == Level::Form && !object.keys.contains("format"))
            return fail(offset, "not a stacklet form (unknown member " + named(name) + ")");
        return fail(offset, "unknown member " + named(name) + " in " + placeName(object.level));
    }
    object.key = std::move(name);
    object.keyOffset = offset;
    return true;
}

bool FormSax::end_object()
{
    const Open& closing = m_open.back();
    for (const MemberRule& rule : MemberRules) {
        // Checks that each member of this level was present; a properties object has no rules and
        // passes. The fault is placed at the object's opening brace, as a missing member has no
        // place of its own.
        if (rule.level != closing.level || closing.keys.contains(std::string(rule.name)))
            continue;
        if (rule.name == "format")
            return fail(closing.offset, "not a stacklet form (no \"format\")");
        return fail(closing.offset, placeName(closing.level) + " has no " + named(rule.name));
    }
    // Copied out because pop_back destroys the entry that `closing` refers to.
    const Level level = closing.level;
    const size_t offset = closing.offset;
    m_open.pop_back();
    if (level == Level::Control) {
        // Must come before the bag takes m_properties, since the pictures are written into that
        // list by index.
        takePictures();
        m_control.properties = PropertyBag::ofDistinctKeys(std::move(m_properties));
        m_properties.clear();
        m_form.controls.push_back(std::move(m_control));
    } else if (level == Level::Picture) {
        // With the picture object popped, the innermost entry is the properties object, whose key
        // is the property this picture belongs to.
        const std::string& key = m_open.back().key;
        // The job owns a copy of the key and both texts, because the handler goes on to read other
        // entries while it waits or runs.
        auto decode = std::make_shared<PictureDecode>(
            [key, format = std::move(m_pictureFormat), bytes = std::move(m_pictureBytes)] {
                return pictureEntry(key, format, bytes);
            });
        m_unhanded.push_back(decode);
        if (m_unhanded.size() >= HandOverBatch)
            PictureDecode::handOver(m_unhanded);
        m_pendingPictures.push_back({std::move(decode), m_properties.size(), offset});
        return addProperty(Variant());
    }
    return true;
}

void FormSax::takePictures()
{
    // Fewer than a full batch may still be waiting, and these have to be handed over before their
    // results are asked for.
    PictureDecode::handOver(m_unhanded);
    for (PendingPicture& pending : m_pendingPictures) {
        Result<Picture> picture = pending.decode->take();
        PropertyBag::Entry& entry = m_properties[pending.entry];
        if (picture) {
            // Pictures are admitted in the order they were read, so which one exceeds the budget
            // does not depend on which decode finished first. One over the budget is treated like
            // a failed decode.
            if (Status admitted = m_pictureBudget.admit(picture.value()); !admitted)
                picture = Error{named(entry.first) + ": " + admitted.error()};
        }
        if (picture)
            entry.second = Variant(picture.value());
        else
            m_form.warnings.push_back(placeOf(m_origin, m_text, pending.offset) + ": " + picture.error() +
                                      "; the entry is read as Empty");
    }
    m_pendingPictures.clear();
}

// The controls array is the only array ever opened, and it has no minimum length, so an empty one
// gives a form without controls.
bool FormSax::end_array()
{
    m_open.pop_back();
    return true;
}

// Syntax errors go through fail() like the handler's own faults, so result() reports both alike. A
// position of 5 means offset 4, and 0 is kept at 0 because subtracting would wrap around.
bool FormSax::parse_error(size_t position, const std::string& /*lastToken*/, const nlohmann::json::exception& failure)
{
    // A number out of the Double range is a whole token at fault: name its start.
    constexpr int NumberOverflow = 406;
    if (failure.id == NumberOverflow)
        return fail(tokenStart(m_text, reached(), JsonToken::Number), syntaxMessage(failure));
    // Otherwise `position` counts the characters read, the faulty one (or the end) last.
    return fail(position > 0 ? position - 1 : 0, syntaxMessage(failure));
}

} // namespace stacklet
