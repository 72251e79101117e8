#include "platform/runtime/DecimalText.h"
#include "stacklet/platform/Variant.h"

namespace stacklet {

namespace {

// Val reads through blanks anywhere in the number, not only before it:
// "1 2" is 12 and "- 4" is -4.
class ValReader {
public:
    explicit ValReader(std::string_view text) : m_text(text) {}

    // The next character that is not a blank; '\0' at the end.
    [[nodiscard]] char peek()
    {
        while (m_at < m_text.size() && isBlank(m_text[m_at]))
            ++m_at;
        return m_at < m_text.size() ? m_text[m_at] : '\0';
    }
    void skip() { ++m_at; }
    // Takes the next character if it is either of the two (a letter in either case).
    [[nodiscard]] bool take(char one, char other)
    {
        const char c = peek();
        if (c != one && c != other)
            return false;
        skip();
        return true;
    }
    // A sign if there is one; true for minus.
    [[nodiscard]] bool takeSign()
    {
        if (take('-', '-'))
            return true;
        (void)take('+', '+');
        return false;
    }
    [[nodiscard]] std::string takeDigits()
    {
        std::string digits;
        for (char c = peek(); isDigit(c); c = peek()) {
            digits += c;
            skip();
        }
        return digits;
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

    std::string_view m_text;
    size_t m_at{0};
};

// 0 to 15 for a digit of the radix, -1 otherwise.
int digitValue(char c, int radix)
{
    int value = -1;
    if (isDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < radix ? value : -1;
}

// "&H" and "&O" numbers are bit patterns: up to 16 bits they read as a signed
// Integer and up to 32 bits as a signed Long, so "&HFFFF" is -1 and "&H10000"
// is 65536.
double radixValue(ValReader& in, int radix)
{
    double value = 0; // whole numbers stay exact far beyond 32 bits
    for (int digit = digitValue(in.peek(), radix); digit >= 0; digit = digitValue(in.peek(), radix)) {
        value = value * radix + digit;
        in.skip();
    }
    if (value <= 0xFFFF)
        return value >= 0x8000 ? value - 0x10000 : value;
    if (value <= 0xFFFFFFFF)
        return value >= 0x80000000 ? value - 0x100000000 : value;
    return value;
}

} // namespace

double Val(std::string_view text)
{
    ValReader in(text);
    if (in.take('&', '&')) {
        if (in.take('h', 'H'))
            return radixValue(in, 16);
        if (in.take('o', 'O'))
            return radixValue(in, 8);
        return 0;
    }

    DecimalNumber number;
    number.negative = in.takeSign();
    number.whole = in.takeDigits();
    if (in.take('.', '.'))
        number.fraction = in.takeDigits();
    if (number.whole.empty() && number.fraction.empty())
        return 0;
    // An exponent mark without digits after it ends the number before the mark.
    if (in.take('e', 'E') || in.take('d', 'D')) {
        const bool negativeExponent = in.takeSign();
        for (char c = in.peek(); isDigit(c); c = in.peek()) {
            appendExponentDigit(number.exponent, c);
            in.skip();
        }
        if (negativeExponent)
            number.exponent = -number.exponent;
    }
    return decimalValue(number);
}

} // namespace stacklet
