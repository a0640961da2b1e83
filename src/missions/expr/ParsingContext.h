#pragma once
// What a parser works with besides variables: the function table, the command plug-ins and the two
// stores that hold cut-out bracket texts and braced commands while a text is being parsed.
//
// Before a text is split at operators, every '{...}' is replaced by a command token "$C<n>;" and then
// every '(...)' by a bracket token "$B<n>;", where n is the entry's position in its store. Bracket
// contents are parsed when a rule meets their token, so nesting is handled one level per parse call.
//
// The stores are emptied when an outermost parse starts (the game parses its mission text every
// second); a finished tree never refers to them.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "missions/expr/CustomFunction.h"
#include "missions/expr/ICommandParser.h"
#include "missions/expr/ValueProvider.h"

namespace shark {

class Parser;

class ParsingContext {
public:
    explicit ParsingContext(bool aAddMathMethods = true);
    virtual ~ParsingContext() = default;

    // The value behind a braced command: the first plug-in that claims the text supplies it; unclaimed
    // commands get a new, unset value (0 / false).
    virtual std::shared_ptr<ValueProvider> ParseCommand(Parser& aParser, const std::string& aCommand);
    // Trims the text and replaces its braced and bracketed parts by tokens. Throws ParseException
    // "Bracket not closed!" for an unmatched or empty pair.
    virtual void Preprocess(Parser& aParser, std::string& aExpression);

    // Registers a function by exact name, replacing an earlier one of that name.
    void AddFunction(const std::string& aName, ExpressionFunction aFunc);
    // The function, or an empty one when the name is unknown.
    ExpressionFunction GetFunction(const std::string& fName) const;
    const ExpressionFunction* FindFunction(std::string_view fName) const;

    void AddCommandParser(std::shared_ptr<ICommandParser> aCommandParser);

    // Index of the bracket closing the one at aStart, or -1 when the text ends first.
    static std::ptrdiff_t FindClosingBracket(std::string_view aText, std::ptrdiff_t aStart, char aOpen,
                                             char aClose);

    void AddMathFunctions();

    const std::vector<std::string>& BracketHeap() const { return _bracketHeap; }
    const std::vector<std::shared_ptr<ValueProvider>>& Commands() const { return _commands; }

private:
    friend class Parser;

    void SubstitudeCommand(Parser& aParser, std::string& aExpression);
    void SubstitudeBracket(std::string& aExpression);
    // Reads the first token of a term. False when the term holds none; throws ParseException when it
    // holds '$', a kind letter and ';' with no decimal number between. An index too large for any store
    // comes back as SIZE_MAX.
    bool ParseToken(std::string_view aTerm, char& aKind, std::size_t& aIndex) const;
    std::optional<std::string> GetBracket(std::string_view aTerm) const;
    std::shared_ptr<ValueProvider> GetCommand(std::string_view aTerm) const;

    std::vector<std::string> _bracketHeap;
    std::vector<std::shared_ptr<ValueProvider>> _commands;
    std::vector<std::shared_ptr<ICommandParser>> _commandParser;
    std::unordered_map<std::string, ExpressionFunction> _functions;
    // Outermost parses running on this context; the stores are only emptied when none is.
    int _openParses = 0;
};

}  // namespace shark
