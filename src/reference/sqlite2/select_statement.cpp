/*
 * Parses the one query form the SQLite 2 reader answers. That form is SELECT * or a comma list of
 * operands, FROM a name, an optional WHERE comparing two operands with = or ==, and an optional
 * semicolon. Parser walks the token vector with one index that never moves past the End token,
 * since each step advances only after matching a token that is not End. Failures produce SQLite's
 * wording for the token where parsing stopped.
 */
#include "reference/sqlite2/select_statement.h"

#include "reference/sqlite2/legacy_sql_lexer.h"

namespace {

class Parser {
  public:
    // Keeps a reference, so the token vector must outlive the parser.
    explicit Parser(const std::vector<SqlToken>& tokens) : tokens(tokens) {}

    bool Parse(SelectStatement& statement, std::string& error) {
        if (!IsKeyword(Peek(), "SELECT"))
            return Fail(error);
        ++at;
        if (Peek().kind == SqlTokenKind::Symbol && Peek().value == "*") {
            statement.allColumns = true;
            ++at;
        } else {
            do {
                SqlOperand item;
                if (!Operand(item))
                    return Fail(error);
                statement.items.push_back(std::move(item));
            } while (Accept(","));
        }
        if (!IsKeyword(Peek(), "FROM"))
            return Fail(error);
        ++at;
        if (!Name(statement.table))
            return Fail(error);
        if (IsKeyword(Peek(), "WHERE")) {
            ++at;
            statement.hasCondition = true;
            if (!Operand(statement.left))
                return Fail(error);
            if (!Accept("==") && !Accept("="))
                return Fail(error);
            if (!Operand(statement.right))
                return Fail(error);
        }
        // One trailing semicolon is allowed; anything after it fails.
        Accept(";");
        if (Peek().kind != SqlTokenKind::End)
            return Fail(error);
        return true;
    }

  private:
    const SqlToken& Peek() const { return tokens[at]; }

    bool Accept(std::string_view symbol) {
        if (Peek().kind != SqlTokenKind::Symbol || Peek().value != symbol)
            return false;
        ++at;
        return true;
    }

    // These words cannot be bare names; NULL is read as a NULL operand instead.
    static bool IsReserved(const SqlToken& token) {
        for (const char* word : {"SELECT", "FROM", "WHERE", "NULL"}) {
            if (IsKeyword(token, word))
                return true;
        }
        return false;
    }

    // Quoted, bracketed and string tokens all give a name, so FROM 'users' names the table users.
    bool Name(std::string& name) {
        const SqlToken& token = Peek();
        const bool isName = (token.kind == SqlTokenKind::Word && !IsReserved(token)) ||
                            token.kind == SqlTokenKind::Quoted ||
                            token.kind == SqlTokenKind::Bracketed ||
                            token.kind == SqlTokenKind::String;
        if (!isName)
            return false;
        name = token.value;
        ++at;
        return true;
    }

    bool Operand(SqlOperand& operand) {
        const size_t start = at;
        std::string sign;
        // A sign is taken only before a number: "-" is kept in the value and "+" dropped, so "- 5"
        // gives the value "-5". After a sign with no number the index has already moved past it,
        // so "SELECT - x FROM t" fails near "x".
        if (Peek().kind == SqlTokenKind::Symbol && (Peek().value == "-" || Peek().value == "+")) {
            sign = Peek().value == "-" ? "-" : "";
            ++at;
            if (Peek().kind != SqlTokenKind::Number)
                return false;
        }
        const SqlToken& token = Peek();
        switch (token.kind) {
            case SqlTokenKind::Word:
                if (IsKeyword(token, "NULL")) {
                    operand.kind = SqlOperand::Kind::Null;
                } else if (IsReserved(token)) {
                    return false;
                } else {
                    operand.kind = SqlOperand::Kind::Name;
                }
                break;
            case SqlTokenKind::Bracketed:
                operand.kind = SqlOperand::Kind::Name;
                break;
            case SqlTokenKind::Quoted:
                // Whether a double-quoted operand is a column or text is decided later against the
                // table's columns.
                operand.kind = SqlOperand::Kind::NameOrText;
                break;
            case SqlTokenKind::String:
                operand.kind = SqlOperand::Kind::Text;
                break;
            case SqlTokenKind::Number:
                operand.kind = SqlOperand::Kind::Number;
                break;
            default:
                return false;
        }
        operand.value = sign + token.value;
        ++at;
        // written spans the raw text from the sign, or the token, to the token's end, blanks
        // included, e.g. "- 5".
        const char* begin = tokens[start].raw.data();
        const char* end = tokens[at - 1].raw.data() + tokens[at - 1].raw.size();
        operand.written.assign(begin, static_cast<size_t>(end - begin));
        return true;
    }

    // "SELECT a FROM" fails with incomplete input, while "SELECT FROM t" fails with near "FROM":
    // syntax error.
    bool Fail(std::string& error) const {
        if (Peek().kind == SqlTokenKind::End) {
            error = "incomplete input";
        } else {
            error = "near \"" + std::string(Peek().raw) + "\": syntax error";
        }
        return false;
    }

    const std::vector<SqlToken>& tokens;
    size_t at = 0;
};

}  // namespace

bool ParseSelectStatement(std::string_view sql, SelectStatement& statement, std::string& error) {
    // Cleared first so nothing from an earlier parse carries over; after a failure it may still
    // hold part of this one.
    statement = SelectStatement();
    std::vector<SqlToken> tokens;
    std::string_view bad;
    if (!TokenizeSql(sql, tokens, bad)) {
        // bad runs from the opening quote to the end of the text, so the whole tail appears in the
        // message.
        error = "unrecognized token: \"" + std::string(bad) + "\"";
        return false;
    }
    Parser parser(tokens);
    return parser.Parse(statement, error);
}
