#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

// What the simulated instrument says about itself.
struct InstrumentProfile {
    std::string maker = "Simulated";
    std::string model = "VARO19";
    std::string serial = "12345";
    std::string firmware = "3.088";
};

// The instrument's side of the protocol, on bytes: it takes what arrives on the line and
// gives back what it answers. It understands
//   *idn?                         -> "<maker>,<model>,<serial>,<firmware>\n"
//   calc:form "<script>"          stores the script (it may span lines)
//   *tst? ...                     -> "-1;\"script ok\"\n" or "<position>;\"<fault>\"\n",
//                                    once per line, for the stored script
//   calc:form?                    -> "\"<stored script>\"\n"
//   gtl                           back to the front panel: nothing to answer
// Commands on one line are separated by ';'; unknown ones are ignored.
class SimulatedInstrument {
  public:
    SimulatedInstrument(InstrumentProfile profile, std::unordered_set<std::string> commands);

    std::string Receive(std::string_view bytes);

    const std::string& storedScript() const { return stored; }

  private:
    // Takes one complete piece from the front of `pending`; false when more must come.
    bool TakeOne(std::string& answer);
    void RunLine(std::string_view line, std::string& answer);

    InstrumentProfile profile;
    std::unordered_set<std::string> commands;
    std::string pending;
    bool inScript = false;  // between the quotes of calc:form
    std::string stored;
};
