#pragma once
// Builds a Form from nlohmann's SAX events, checking the structure as the
// events arrive: the first fault stops the parse with a message naming the
// line and column of the token at fault. The handler never holds more than
// the form itself, so a large hostile file costs no more than its own size.

#include "persist/FormFile.h"
#include "persist/JsonCursor.h"
#include "persist/PictureDecodes.h"
#include "stacklet/platform/PictureBudget.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace stacklet {

class FormSax {
public:
    FormSax(std::string_view text, std::string_view origin);

    // The text, through iterators that keep the handler informed of the lexer's place.
    [[nodiscard]] TrackedChars begin() { return TrackedChars(m_text.data(), &m_reached); }
    [[nodiscard]] TrackedChars end() { return TrackedChars(m_text.data() + m_text.size(), &m_reached); }

    // After the parse: the form, or the first fault.
    [[nodiscard]] Result<Form> result() &&;
    // Where the first fault lies in the text; nothing when there was none.
    [[nodiscard]] std::optional<size_t> faultOffset() const { return m_faultOffset; }

    // The SAX interface; each returns false to stop at a fault.
    bool null();
    bool boolean(bool value);
    bool number_integer(int64_t value);
    bool number_unsigned(uint64_t value);
    bool number_float(double value, const std::string& text);
    bool string(std::string& value);
    bool binary(nlohmann::json::binary_t& value);
    bool start_object(size_t elements);
    bool key(std::string& name);
    bool end_object();
    bool start_array(size_t elements);
    bool end_array();
    bool parse_error(size_t position, const std::string& lastToken, const nlohmann::json::exception& failure);

    // What is being read: the form, its controls array, one control, its
    // properties, one picture object.
    enum class Level { Form, Controls, Control, Properties, Picture };
    // The kind of value a member of the form, a control or a picture object holds.
    enum class Expect { String, Integer, Array, Object };

    // A value that is not an object or array.
    struct Scalar {
        enum class Kind { Null, Boolean, Integer, Number, String };
        Scalar(Kind k, size_t at) : kind(k), offset(at) {}
        Kind kind;
        size_t offset; // of its first character
        bool boolean{false};
        std::optional<int32_t> long32; // an integer that fits in 32 bits
        double number{0};              // any number
        std::string* text{nullptr};
    };

private:

    // An object or array being read.
    struct Open {
        Open(Level l, size_t at) : level(l), offset(at) {}
        Level level;
        size_t offset;                        // of its '{' or '['
        std::unordered_set<std::string> keys; // lower-cased, objects only
        std::string key;                      // the member whose value comes next
        size_t keyOffset{0};
    };

    bool scalar(Scalar value);
    bool formMember(const Scalar& value);
    bool controlMember(const Scalar& value);
    bool pictureMember(const Scalar& value);
    bool property(const Scalar& value);
    bool nested(Expect kind, size_t offset, std::string_view kindText);
    bool addProperty(Variant value);
    // The control's pictures, in the order they were read: counted against
    // the budget, put in place of their Empty stand-ins or warned about.
    void takePictures();

    // Records the fault at `offset` and stops the parse.
    bool fail(size_t offset, std::string message);
    [[nodiscard]] size_t reached() const { return size_t(m_reached - m_text.data()); }
    [[nodiscard]] std::string controlName() const;
    // Where an object of `level` that is the innermost open one sits, for messages.
    [[nodiscard]] std::string placeName(Level level) const;

    std::string_view m_text;
    std::string_view m_origin;
    const char* m_reached{nullptr};
    std::vector<Open> m_open;
    Form m_form;
    FormControlRecord m_control;
    // The names of the controls read so far, lower-cased, with their numbers from 1.
    std::unordered_map<std::string, size_t> m_controlNames;
    // The pictures of the record being read, held to the budget a control holds them to.
    PictureBudget m_pictureBudget;
    std::string m_pictureFormat;
    std::string m_pictureBytes;
    // The record's picture entries being decoded: each property holds Empty
    // until the control's end takes its picture.
    struct PendingPicture {
        std::shared_ptr<PictureDecode> decode;
        size_t entry;  // in m_properties
        size_t offset; // of the picture object's '{'
    };
    // The record's properties as read; key() has refused a second of any key.
    std::vector<PropertyBag::Entry> m_properties;
    std::vector<PendingPicture> m_pendingPictures;
    // Entries not yet handed to the helper threads.
    std::vector<std::shared_ptr<PictureDecode>> m_unhanded;
    std::optional<Error> m_fault;
    std::optional<size_t> m_faultOffset;
};

} // namespace stacklet
