/**
 * The part of the world data set that address forms offer: sixteen countries,
 * their states and their cities. The whole set weighs 8.7 MB; the build keeps
 * only this extract (about 190 KB), served as the module "virtual:world-data".
 * Plain data and functions only: the build configuration runs this in Node.
 */
import type * as Dataset from "country-state-city";

/** The countries where the shops' customers live. */
export const OFFERED_COUNTRIES = [
  "CA",
  "FR",
  "BE",
  "CH",
  "MC",
  "RE",
  "BJ",
  "CG",
  "CD",
  "CI",
  "GA",
  "GN",
  "NE",
  "SN",
  "TG",
  "TD",
] as const;

/** Quebec towns the data set lacks, offered with the province's own cities. */
export const EXTRA_TOWNS: readonly { country: string; state: string; name: string }[] = [
  "Saint-Patrice-de-Beaurivage",
  "Saint-Sylvestre",
  "Lyster",
  "Sainte-Agathe",
  "La Guadeloupe",
  "Saint-Frédéric",
  "Sainte-Lucie",
].map((name) => ({ country: "CA", state: "QC", name }));

/** [ISO code, name] pairs. */
type Named = [string, string];

export interface WorldExtract {
  countries: Named[];
  /** Country ISO code → its states. */
  states: Record<string, Named[]>;
  /** "CA/QC" → the city names of that state, the extra towns included. */
  cities: Record<string, string[]>;
}

export type WorldDataset = Pick<typeof Dataset, "Country" | "State" | "City">;

export function extractWorld({ Country, State, City }: WorldDataset): WorldExtract {
  const offered = new Set<string>(OFFERED_COUNTRIES);
  const extract: WorldExtract = {
    countries: Country.getAllCountries()
      .filter((country) => offered.has(country.isoCode))
      .map((country) => [country.isoCode, country.name]),
    states: {},
    cities: {},
  };
  for (const country of OFFERED_COUNTRIES) {
    const states = State.getStatesOfCountry(country);
    extract.states[country] = states.map((state) => [state.isoCode, state.name]);
    for (const state of states) {
      const names = City.getCitiesOfState(country, state.isoCode).map((city) => city.name);
      for (const town of EXTRA_TOWNS) {
        if (town.country === country && town.state === state.isoCode) names.push(town.name);
      }
      extract.cities[`${country}/${state.isoCode}`] = names;
    }
  }
  return extract;
}
