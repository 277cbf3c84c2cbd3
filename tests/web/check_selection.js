// Which of the browser checks a run of browser_test.js makes: its share of
// them (HASHDEMO_SHARD=K/N, the Kth of every N, the first being 1), those
// whose names match HASHDEMO_CHECKS=REGEX, and of those the ones that Node's
// own filter, `node --test-name-pattern=REGEX` (as many as given, any one
// matching), lets run. A filter that matches no check at all is most likely
// mistyped, which the run says rather than pass having checked nothing.
'use strict';

// Node's reading of a --test-name-pattern: /PATTERN/FLAGS, or the whole
// text as a pattern.
function namePattern(text) {
  const match = /^\/(.*)\/([a-z]*)$/.exec(text);
  return match ? new RegExp(match[1], match[2]) : new RegExp(text);
}

// The --test-name-pattern values among Node's own arguments, given as
// --test-name-pattern=REGEX or as --test-name-pattern REGEX.
function namePatternsOf(execArgv) {
  const patterns = [];
  for (let i = 0; i < execArgv.length; ++i) {
    const argument = execArgv[i];
    if (argument.startsWith('--test-name-pattern=')) {
      patterns.push(argument.slice('--test-name-pattern='.length));
    } else if (argument === '--test-name-pattern' && i + 1 < execArgv.length) {
      patterns.push(execArgv[++i]);
    }
  }
  return patterns;
}

// The filters of a run, read from its environment `env` and Node's own
// arguments `execArgv`. Throws at once when one is not well formed
// (HASHDEMO_SHARD not K/N, a pattern that is no regular expression).
class CheckFilters {
  constructor({ env, execArgv }) {
    [this.share, this.shares] = (env.HASHDEMO_SHARD || '1/1')
      .split('/')
      .map(Number);
    if (!(this.shares >= 1 && this.share >= 1 && this.share <= this.shares)) {
      throw new Error(`HASHDEMO_SHARD=${env.HASHDEMO_SHARD}: not K/N`);
    }
    this.only = env.HASHDEMO_CHECKS ? new RegExp(env.HASHDEMO_CHECKS) : null;
    const patterns = namePatternsOf(execArgv);
    this.nodeFilters = patterns.map(namePattern);
    // The filters set, as a user wrote them, each a condition that a check
    // must meet.
    this.described = [
      ...(this.only ? [`HASHDEMO_CHECKS=${env.HASHDEMO_CHECKS}`] : []),
      ...(patterns.length > 0
        ? [patterns.map((p) => `--test-name-pattern=${p}`).join(' or ')]
        : []),
    ];
  }

  // The selection among `names`, the checks' names in their order:
  // `registered`, the indices of those to hand to Node's test runner (this
  // share's, matching HASHDEMO_CHECKS); `running`, those of them that
  // Node's filter lets run as well; `matching`, how many checks of every
  // share both filters let run.
  select(names) {
    const matches = (name) =>
      (this.only === null || this.only.test(name)) &&
      (this.nodeFilters.length === 0 ||
        this.nodeFilters.some((re) => re.test(name)));
    const registered = [];
    const running = [];
    let matching = 0;
    names.forEach((name, index) => {
      if (matches(name)) ++matching;
      if (index % this.shares !== this.share - 1) return;
      if (this.only && !this.only.test(name)) return;
      registered.push(index);
      if (matches(name)) running.push(index);
    });
    return { registered, running, matching };
  }

  // What a run whose `selection` makes no check says, and its exit status:
  // 2 when no check of any share matches the filters (a mistyped name, most
  // likely), 0 when they match checks of other shares only. `count` is how
  // many checks there are in `engine`.
  nothingToRun({ matching }, engine, count) {
    const filtered =
      this.described.length > 0
        ? ` matching ${this.described.join(' and ')}`
        : '';
    if (matching === 0) {
      return {
        message:
          `browser_test.js: no check${filtered}: none of the ${count} ` +
          `checks in ${engine} was run`,
        status: 2,
      };
    }
    return {
      message:
        `browser_test.js: the checks${filtered} in ${engine} (${matching}) ` +
        `are all in shares other than ${this.share}/${this.shares}: ` +
        'nothing to run here',
      status: 0,
    };
  }
}

module.exports = { CheckFilters };
