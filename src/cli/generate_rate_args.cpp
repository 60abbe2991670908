/*
 * Declares the generate and rate subcommands with CLI11 and checks their values while parsing, so
 * that a value out of range is refused before a command runs. Each option is bound to a field of
 * the request, which the parser fills later; the request must therefore outlive the parsing.
 */
#include "cli/generate_rate_args.h"

#include <CLI/CLI.hpp>
#include <climits>

#include "rating/generator.h"

namespace morva::cli {

namespace {

// More threads than this gains nothing and could exhaust the system.
constexpr int kMaxJobs = 1024;

}  // namespace

GenerateRateCommands AddGenerateRateCommands(CLI::App& app, CliRequest& request) {
  GenerateRateCommands commands;

  CLI::App* generate = app.add_subcommand(
      "generate", "Make new puzzles with one solution; print one 81-character line each.");
  // CLI11 takes an empty string as accepted and any other as the error message, so success returns
  // nothing to show.
  const CLI::Validator levelValidator(
      [](std::string& text) {
        return ParseLevel(text)
                   ? std::string()
                   : "'" + text + "' is not a level: easy, medium, hard, expert or beyond";
      },
      "", "level");
  generate
      ->add_option("--level", request.level,
                   "easy, medium, hard, expert or beyond (default: medium)")
      ->type_name("LEVEL")
      ->check(levelValidator);
  // Zero and negative counts are refused here.
  generate->add_option("--count", request.count, "How many puzzles (default: 1)")
      ->type_name("N")
      ->check(CLI::Range(1L, LONG_MAX));
  generate
      ->add_option("--seed", request.seed,
                   "Make the same puzzles again from this number (default: a random one, "
                   "printed on standard error)")
      ->type_name("S");
  const CLI::Validator symmetryValidator(
      [](std::string& text) {
        return ParseSymmetry(text) ? std::string()
                                   : "'" + text + "' is not a symmetry: none, rotational or mirror";
      },
      "", "symmetry");
  generate
      ->add_option("--symmetry", request.symmetry,
                   "Pattern of the givens: none, rotational or mirror (default: none)")
      ->type_name("K")
      ->check(symmetryValidator);
  // The lower bound is one millisecond, the least that RunGenerateCommand does not cut down to
  // zero; the upper, 1000000 seconds, still fits a 32-bit long as milliseconds.
  generate
      ->add_option("--time-limit", request.timeLimit,
                   "Give up on a puzzle not found in this many seconds (default: 60)")
      ->type_name("SECONDS")
      ->check(CLI::Range(0.001, 1e6));
  generate->add_option("--jobs", request.jobs, "Threads (default: the number of cores)")
      ->type_name("N")
      ->check(CLI::Range(1, kMaxJobs));

  CLI::App* rate = app.add_subcommand(
      "rate", "Rate one puzzle a line by the techniques it needs; print each in input order.");
  rate->add_option("FILE", request.file, "File of puzzle lines, or - for standard input")
      ->required();
  // Writes the same request.jobs as the option of generate, so a change to its type or meaning
  // concerns both commands.
  rate->add_option("--jobs", request.jobs, "Threads (default: the number of cores)")
      ->type_name("N")
      ->check(CLI::Range(1, kMaxJobs));
  rate->add_flag("--json", request.json, "Print one JSON object a line (JSON Lines)");

  // The app owns both subcommands; these pointers are valid only as long as it lives.
  commands.generate = generate;
  commands.rate = rate;
  return commands;
}

}  // namespace morva::cli
