import * as dataset from "country-state-city";
import { describe, expect, it } from "vitest";
import { loadWorldData, worldDataFrom } from "./world-data";
import { EXTRA_TOWNS, OFFERED_COUNTRIES, extractWorld, type WorldDataset } from "./world-extract";

const world = worldDataFrom(extractWorld(dataset));

describe("world data from the real data set", () => {
  it("offers exactly the sixteen countries, by ISO code with their names", () => {
    expect(world.countries.map((country) => country.value).sort()).toEqual(
      [...OFFERED_COUNTRIES].sort(),
    );
    expect(world.countries).toContainEqual({ value: "CA", label: "Canada" });
  });

  it("offers the states of a country by name, and none for other countries", () => {
    expect(world.regionsOf("CA")).toContainEqual({ value: "Quebec", label: "Quebec" });
    expect(world.regionsOf("CA")).toHaveLength(13);
    expect(world.regionsOf("US")).toEqual([]);
    expect(world.regionsOf("")).toEqual([]);
  });

  it("adds the seven Quebec towns the data set lacks", () => {
    const names = world.citiesOf("CA", "Quebec").map((city) => city.value);
    for (const town of EXTRA_TOWNS) expect(names).toContain(town.name);
    expect(world.citiesOf("CA", "Ontario").map((city) => city.value)).not.toContain("Lyster");
  });

  it("sorts cities by name with a locale-aware comparison, without duplicates", () => {
    const names = world.citiesOf("CA", "Quebec").map((city) => city.value);
    expect(names).toEqual([...names].sort((a, b) => a.localeCompare(b)));
    expect(new Set(names).size).toBe(names.length);
  });

  it("offers no cities for a region the country does not have", () => {
    expect(world.citiesOf("FR", "Quebec")).toEqual([]);
    expect(world.citiesOf("CA", "")).toEqual([]);
  });
});

describe("world data from a small data set", () => {
  const small = worldDataFrom(
    extractWorld({
      Country: { getAllCountries: () => [{ isoCode: "CA", name: "Canada" }] },
      State: {
        getStatesOfCountry: (country: string) =>
          country === "CA" ? [{ isoCode: "QC", name: "Quebec", countryCode: "CA" }] : [],
      },
      City: {
        getCitiesOfState: () => [
          { name: "Évain", countryCode: "CA", stateCode: "QC" },
          { name: "Lyster", countryCode: "CA", stateCode: "QC" },
          { name: "Amos", countryCode: "CA", stateCode: "QC" },
          { name: "Amos", countryCode: "CA", stateCode: "QC" },
        ],
      },
    } as unknown as WorldDataset),
  );

  it("keeps one city per name and places accented names among their letters", () => {
    const names = small.citiesOf("CA", "Quebec").map((city) => city.value);
    expect(names.filter((name) => name === "Lyster")).toHaveLength(1);
    expect(names.filter((name) => name === "Amos")).toHaveLength(1);
    expect(names.indexOf("Évain")).toBeLessThan(names.indexOf("La Guadeloupe"));
    expect(names[0]).toBe("Amos");
  });
});

describe("loadWorldData", () => {
  it("loads the build's extract once, the same as the data set offers", async () => {
    const first = loadWorldData();
    expect(loadWorldData()).toBe(first);
    const loaded = await first;
    expect(loaded.countries).toEqual(world.countries);
    expect(loaded.citiesOf("CA", "Quebec")).toEqual(world.citiesOf("CA", "Quebec"));
  });
});
