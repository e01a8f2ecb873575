<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="world1" tilewidth="16" tileheight="16" tilecount="72" columns="8">
 <image source="world1.png" width="128" height="144"/>
 <tile id="0">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_top_left"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="1">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_top"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="2">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_top_right"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="3">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="inner_top_left"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="4">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="inner_top_right"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="5">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="column_top"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="6">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="platform_left"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="8"/>
  </objectgroup>
 </tile>
 <tile id="7">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="platform_mid"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="8"/>
  </objectgroup>
 </tile>
 <tile id="8">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_left"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="9">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_mid"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="10">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_right"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="11">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="inner_bottom_left"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="12">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="inner_bottom_right"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="13">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="column_mid"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="14">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="platform_right"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="8"/>
  </objectgroup>
 </tile>
 <tile id="15">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="platform_single"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="8"/>
  </objectgroup>
 </tile>
 <tile id="16">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_bottom_left"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="17">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_bottom"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="18">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_bottom_right"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="19">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_mid_alt"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="20">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="ground_top_alt"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="21">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="column_bottom"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="22">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="block"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="23">
  <properties>
   <property name="kind" value="ground"/>
   <property name="name" value="block_single"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="24">
  <properties>
   <property name="kind" value="pipe"/>
   <property name="name" value="pipe_top_left"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="25">
  <properties>
   <property name="kind" value="pipe"/>
   <property name="name" value="pipe_top_right"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="26">
  <properties>
   <property name="kind" value="water"/>
   <property name="name" value="water_top"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="kind" value="water"/>
   <property name="name" value="water_body"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="back_fill"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="back_fill_alt"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="back_top"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="back_dark"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="kind" value="pipe"/>
   <property name="name" value="pipe_body_left"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="33">
  <properties>
   <property name="kind" value="pipe"/>
   <property name="name" value="pipe_body_right"/>
  </properties>
  <objectgroup draworder="index" id="2">
   <object id="1" x="0" y="0" width="16" height="16"/>
  </objectgroup>
 </tile>
 <tile id="34">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="bush_left"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="bush_mid"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="bush_right"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="bush_small"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="grass_tuft"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="grass_tuft_alt"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="flower"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="flower_alt"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="rock_small"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="rock_big"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="sign_arrow"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="fence_left"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="fence_mid"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="fence_right"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="tree_top_left"/>
  </properties>
 </tile>
 <tile id="49">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="tree_top_right"/>
  </properties>
 </tile>
 <tile id="50">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="mushroom"/>
  </properties>
 </tile>
 <tile id="51">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="mushroom_pair"/>
  </properties>
 </tile>
 <tile id="52">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="stump"/>
  </properties>
 </tile>
 <tile id="53">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="tall_grass"/>
  </properties>
 </tile>
 <tile id="54">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="pebbles"/>
  </properties>
 </tile>
 <tile id="55">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="vine"/>
  </properties>
 </tile>
 <tile id="56">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="tree_bottom_left"/>
  </properties>
 </tile>
 <tile id="57">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="tree_bottom_right"/>
  </properties>
 </tile>
 <tile id="58">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="log_left"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="log_right"/>
  </properties>
 </tile>
 <tile id="60">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="flower_tall"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="sign_blank"/>
  </properties>
 </tile>
 <tile id="62">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="sign_arrow_left"/>
  </properties>
 </tile>
 <tile id="63">
  <properties>
   <property name="kind" value="deco"/>
   <property name="name" value="cattail"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="kind" value="trap"/>
   <property name="name" value="spikes_up"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="kind" value="trap"/>
   <property name="name" value="spikes_down"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="kind" value="trap"/>
   <property name="name" value="spikes_up_left"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="kind" value="trap"/>
   <property name="name" value="spikes_up_right"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="kind" value="trap"/>
   <property name="name" value="spikes_down_left"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="kind" value="trap"/>
   <property name="name" value="spikes_down_right"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="kind" value="trap"/>
   <property name="name" value="spikes_left"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="kind" value="trap"/>
   <property name="name" value="spikes_right"/>
  </properties>
 </tile>
 <wangsets>
  <wangset name="ground" type="corner" tile="9">
   <wangcolor name="ground" color="#ff7f2a" tile="9" probability="1"/>
   <wangtile tileid="0" wangid="0,0,0,1,0,0,0,0"/>
   <wangtile tileid="1" wangid="0,0,0,1,0,1,0,0"/>
   <wangtile tileid="2" wangid="0,0,0,0,0,1,0,0"/>
   <wangtile tileid="3" wangid="0,1,0,1,0,1,0,0"/>
   <wangtile tileid="4" wangid="0,0,0,1,0,1,0,1"/>
   <wangtile tileid="8" wangid="0,1,0,1,0,0,0,0"/>
   <wangtile tileid="9" wangid="0,1,0,1,0,1,0,1"/>
   <wangtile tileid="10" wangid="0,0,0,0,0,1,0,1"/>
   <wangtile tileid="11" wangid="0,1,0,1,0,0,0,1"/>
   <wangtile tileid="12" wangid="0,1,0,0,0,1,0,1"/>
   <wangtile tileid="16" wangid="0,1,0,0,0,0,0,0"/>
   <wangtile tileid="17" wangid="0,1,0,0,0,0,0,1"/>
   <wangtile tileid="18" wangid="0,0,0,0,0,0,0,1"/>
  </wangset>
 </wangsets>
</tileset>
