/**
 * Countries, regions and cities that addresses offer. The data is only ever
 * loaded with a dynamic import, the first time an address form needs it, so it
 * never weighs on the main script.
 */
import type { WorldExtract } from "./world-extract";

export interface Choice {
  value: string;
  label: string;
}

/** What address forms offer; regions and cities are named by their stored value (a name). */
export interface WorldData {
  countries: Choice[];
  regionsOf(country: string): Choice[];
  citiesOf(country: string, region: string): Choice[];
}

function byName(names: readonly string[]): Choice[] {
  const seen = new Set<string>();
  const unique = names.filter((name) => !seen.has(name) && seen.add(name));
  return unique.sort((a, b) => a.localeCompare(b)).map((name) => ({ value: name, label: name }));
}

/** The choices built from the extract; city lists are sorted once and remembered. */
export function worldDataFrom(extract: WorldExtract): WorldData {
  const cities = new Map<string, Choice[]>();
  const statesOf = (country: string) =>
    Object.hasOwn(extract.states, country) ? (extract.states[country] ?? []) : [];

  return {
    countries: extract.countries.map(([value, label]) => ({ value, label })),
    regionsOf: (country) => statesOf(country).map(([, name]) => ({ value: name, label: name })),
    citiesOf(country, region) {
      const state = statesOf(country).find(([, name]) => name === region);
      if (!state) return [];
      const key = `${country}/${state[0]}`;
      let choices = cities.get(key);
      if (!choices) {
        choices = byName(extract.cities[key] ?? []);
        cities.set(key, choices);
      }
      return choices;
    },
  };
}

let loading: Promise<WorldData> | undefined;

/** The world data, loaded once; a failed load (offline, say) is tried again next time. */
export function loadWorldData(): Promise<WorldData> {
  loading ??= import("virtual:world-data").then(
    (module) => worldDataFrom(module.default),
    (failure: unknown) => {
      loading = undefined;
      throw failure;
    },
  );
  return loading;
}
